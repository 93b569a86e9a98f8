#pragma once
// A leaderboard of one's own: a small HTTP server on 127.0.0.1 that speaks the wire
// format the game's client uses, so a player can run the game against a board on their
// machine and the tests can run the client against a real server.
//
//   GET /lb/<private code>/add/<name>/<score>/<date>/<statistics>   adds or raises a row
//   GET /lb/<public code>/pipe/                                     the rows, best first,
//                                                                   "name|score|date|stats"
//
// Each name keeps its best score; ties keep the order rows were reached. The rows are
// kept in a text file (one "name|score|date|stats" line each, written whole and renamed
// over the old one). A wrong code is 403, another path 404, a malformed score or a name
// with '|' or control characters 400.
//
// It can be told to fail the ways the internet fails (SetFault, or the program's
// --fault and "fault MODE" lines on its standard input):
//   refuse   the port is closed: connections are refused
//   stall    requests are read and never answered
//   500      every request gets "500 Internal Server Error"
//   garbage  every request gets a 200 whose body is not a list
//   huge     every request gets a 200 with a body far over any client's cap
// and recovers at once when set back to none.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lbserver {

enum class Fault { None, Refuse, Stall, Error500, Garbage, Huge };
const char* FaultName(Fault f);
std::optional<Fault> ParseFault(const std::string& name);

struct Row {
  std::string name;
  int score = 0;
  std::string date;
  std::string stats;
};

class LeaderboardServer {
 public:
  struct Options {
    int port = 0;      // 0: a free port chosen by the system
    std::string file;  // where the rows are kept; empty: in memory only
    std::string privateCode;
    std::string publicCode;
    size_t hugeBytes = 64u << 20;  // the body of the "huge" fault
  };

  LeaderboardServer() = default;
  ~LeaderboardServer();
  LeaderboardServer(const LeaderboardServer&) = delete;
  LeaderboardServer& operator=(const LeaderboardServer&) = delete;

  // Loads the file (bad lines are reported in `warnings` and skipped) and starts
  // listening. False with `error` when the port cannot be had or the codes are missing.
  bool Start(const Options& options, std::string* error, std::vector<std::string>* warnings = nullptr);
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/lb/"
  std::string Url() const;
  void SetFault(Fault f);
  Fault fault() const { return fault_; }

  std::vector<Row> Rows() const;
  // Requests answered or held, by kind (wrong codes and other paths count as "other").
  int adds() const { return adds_; }
  int pipes() const { return pipes_; }
  int requests() const { return requests_; }

  // Rows file: one "name|score|date|stats" line per row.
  static std::vector<Row> ParseRows(const std::string& text, std::vector<std::string>* warnings,
                                    const std::string& source);
  static std::string FormatRows(const std::vector<Row>& rows);

 private:
  bool Listen(std::string* error);
  void CloseListen();
  void AcceptLoop();
  void Serve(int fd);
  void Answer(int fd, const std::string& target);
  bool SaveRows();
  void Reap(bool all);

  Options options_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<Fault> fault_{Fault::None};
  std::atomic<int> adds_{0}, pipes_{0}, requests_{0};
  std::thread acceptor_;
  mutable std::mutex mu_;  // rows, the file, the listening socket
  std::vector<Row> rows_;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex workersMu_;
  std::vector<Worker> workers_;
};

}  // namespace lbserver
