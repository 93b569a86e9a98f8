/*
 * Passes each line to standard error, to the open file and to the registered listeners, all under
 * one mutex that also guards the settings. LogCapture is such a listener: it registers when
 * constructed, stores what it hears under a mutex of its own, and unregisters when destroyed.
 * Locks are therefore taken in the order log, then capture.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
  std::mutex mu;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  FILE* file = nullptr;
  bool toStderr = true;
};
// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* LogKindName(LogKind k) {
  switch (k) {
    case LogKind::Log:
      return "Log";
    case LogKind::Warning:
      return "Warning";
    case LogKind::Error:
      return "Error";
    case LogKind::Assert:
      return "Assert";
    case LogKind::Exception:
      return "Exception";
  }
  return "Log";
}

void Log::Write(LogKind kind, std::string_view text) {
  auto& s = State();
  // A string_view need not end in a zero byte, which %s relies on.
  std::string line(text);
  std::lock_guard lock(s.mu);
  if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LogKindName(kind), line.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%s] %s\n", LogKindName(kind), line.c_str());
    // Flushed per line, so lines already written survive a crash of the process.
    std::fflush(s.file);
  }
  for (auto& [id, l] : s.listeners) l(kind, line);
}

int Log::AddListener(Listener l) {
  auto& s = State();
  std::lock_guard lock(s.mu);
  int id = s.nextId++;
  s.listeners[id] = std::move(l);
  return id;
}

void Log::RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mu);
  s.listeners.erase(id);
}

bool Log::OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mu);
  // The old file is closed first, so a failed open leaves no log file in use.
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::CloseFile() {
  auto& s = State();
  std::lock_guard lock(s.mu);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mu);
  s.toStderr = on;
}

LogCapture::LogCapture() : LogCapture(0) {}
LogCapture::LogCapture(size_t keep) : keep_(keep) {
  id_ = Log::AddListener([this](LogKind k, const std::string& t) {
    std::lock_guard lock(mu_);
    ++total_;
    lines_.push_back({k, t});
    // With keep_ 3, a fourth line pushes out the first while total_ reads 4.
    if (keep_ > 0 && lines_.size() > keep_) lines_.pop_front();
  });
}
// Waits for the log's mutex, so no other thread is still inside the callback when the members go.
LogCapture::~LogCapture() { Log::RemoveListener(id_); }
std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mu_);
  return {lines_.begin(), lines_.end()};
}
uint64_t LogCapture::total() const {
  std::lock_guard lock(mu_);
  return total_;
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
// Compares whole lines, not substrings, and sees only the lines still kept.
size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mu_);
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}
void LogCapture::Clear() {
  std::lock_guard lock(mu_);
  lines_.clear();
  total_ = 0;
}

}  // namespace eng
