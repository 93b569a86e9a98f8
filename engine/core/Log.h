#pragma once
// The engine's log. Every line has a kind; listeners (the on-screen log, tests) hear
// every line; lines go to standard error and, once a file is opened, to the log file.
//
// The log is the one process-wide service of the engine: diagnostics may come from
// anywhere (loaders, the audio thread's main-side checks, the game's rules).
// It may be written from any thread; listeners are called on the writing thread
// under the log's lock and must not write to the log themselves.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogKind { Log, Warning, Error, Assert, Exception };
const char* LogKindName(LogKind k);

class Log {
 public:
  using Listener = std::function<void(LogKind, const std::string&)>;

  static void Write(LogKind kind, std::string_view text);
  static void Info(std::string_view text) { Write(LogKind::Log, text); }
  static void Warning(std::string_view text) { Write(LogKind::Warning, text); }
  static void Error(std::string_view text) { Write(LogKind::Error, text); }

  // Returns an id for RemoveListener.
  static int AddListener(Listener l);
  static void RemoveListener(int id);

  // Also writes every later line to this file (appending). Returns false if it cannot open it.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Standard error can be silenced (tests that expect errors keep their output clean).
  static void SetStderr(bool on);
};

// Collects log lines while alive; tests use it to check the exact lines the game writes.
// Given a bound, it keeps only the newest `keep` lines (a long run must not grow without
// end) and still counts every line it heard.
class LogCapture {
 public:
  LogCapture();
  explicit LogCapture(size_t keep);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogKind kind;
    std::string text;
  };
  std::vector<Line> Lines() const;
  // Every line heard since it was made (or cleared), kept or not.
  uint64_t total() const;
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear();

 private:
  int id_;
  size_t keep_ = 0;  // 0: every line
  uint64_t total_ = 0;
  mutable std::mutex mu_;
  std::deque<Line> lines_;
};

}  // namespace eng
