/*
 * Serves the board over plain sockets, with one accepting thread and one thread per connection.
 * Start loads the rows, opens the listener and launches AcceptLoop, which gives each connection to
 * Serve; Serve reads the request and either plays the current fault or passes the path to Answer,
 * which reads or changes the rows. mu_ guards the rows, the file and the listening socket,
 * workersMu_ guards the list of threads, and the stop flag, the fault and the counters are atomic.
 * Waiting is done in short steps so that the threads notice stop_ and Stop can join them.
 */
#include "LeaderboardServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace lbserver {

// ParseFault compares against these names, so changing one also changes the word it accepts.
const char* FaultName(Fault f) {
  switch (f) {
    case Fault::None:
      return "none";
    case Fault::Refuse:
      return "refuse";
    case Fault::Stall:
      return "stall";
    case Fault::Error500:
      return "500";
    case Fault::Garbage:
      return "garbage";
    case Fault::Huge:
      return "huge";
  }
  return "none";
}

std::optional<Fault> ParseFault(const std::string& name) {
  // A new Fault must be added to this list as well, or its name is not recognised. The match is
  // exact: "500" gives Error500, "Stall" gives nothing.
  for (Fault f : {Fault::None, Fault::Refuse, Fault::Stall, Fault::Error500, Fault::Garbage, Fault::Huge})
    if (name == FaultName(f)) return f;
  return std::nullopt;
}

namespace {

// The whole string must be a number that fits an int: "-5" passes, while "12x", "+5", " 5" and an
// overflowing value fail.
bool ParseInt(const std::string& s, int* out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes decoded; false for a broken escape.
bool Unescape(const std::string& s, std::string* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out->push_back(s[i]);
      continue;
    }
    // Both digits must be inside the string: "%4" has size 2, so 0 + 2 >= 2 fails, while "%41"
    // passes.
    if (i + 2 >= s.size()) return false;
    int a = Hex(s[i + 1]), b = Hex(s[i + 2]);
    if (a < 0 || b < 0) return false;
    // %7C gives 7 * 16 + 12 = 124, which is '|'. Decoded text can hold separators, so callers
    // check it with CleanField afterwards.
    out->push_back(static_cast<char>(a * 16 + b));
    i += 2;
  }
  return true;
}

// A field of a row: no separator, no line break, no control character.
bool CleanField(const std::string& s) {
  // The unsigned type matters: UTF-8 bytes are 128 or more and would be negative in a signed char,
  // so accented names would be refused.
  for (unsigned char c : s)
    if (c < 32 || c == 127 || c == '|') return false;
  return true;
}

// Gives one piece more than there are separators, empty ones included, so the result is never
// empty: "abc/pipe/" gives "abc", "pipe" and "".
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (true) {
    size_t at = s.find(sep, pos);
    out.push_back(s.substr(pos, at == std::string::npos ? std::string::npos : at - pos));
    if (at == std::string::npos) break;
    pos = at + 1;
  }
  return out;
}

bool SendAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into an error return; otherwise SIGPIPE could end the process.
    ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Reply(int fd, int status, const char* reason, const std::string& body) {
  // Content-Length counts bytes, not characters. The connection closes after one reply, since
  // Serve handles a single request.
  std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                  "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: close\r\n\r\n";
  h += body;
  return SendAll(fd, h.data(), h.size());
}

}  // namespace

LeaderboardServer::~LeaderboardServer() { Stop(); }

std::vector<Row> LeaderboardServer::ParseRows(const std::string& text, std::vector<std::string>* warnings,
                                              const std::string& source) {
  std::vector<Row> rows;
  int lineNo = 0;
  for (const std::string& raw : Split(text, '\n')) {
    // Counted before blank lines are skipped, so warnings give the line's true place in the file.
    ++lineNo;
    std::string line = raw;
    // Accepts files with Windows line endings; the '\r' would otherwise end up in the statistics.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> f = Split(line, '|');
    Row r;
    if (f.size() != 4 || f[0].empty() || !ParseInt(f[1], &r.score)) {
      if (warnings) warnings->push_back(source + ":" + std::to_string(lineNo) + ": not a name|score|date|stats row");
      continue;
    }
    r.name = f[0];
    r.date = f[2];
    r.stats = f[3];
    rows.push_back(std::move(r));
  }
  // Stable, so rows with equal scores keep their order in the file across a restart.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
  return rows;
}

std::string LeaderboardServer::FormatRows(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& r : rows) out += r.name + "|" + std::to_string(r.score) + "|" + r.date + "|" + r.stats + "\n";
  return out;
}

bool LeaderboardServer::Start(const Options& options, std::string* error, std::vector<std::string>* warnings) {
  options_ = options;
  if (options_.privateCode.empty() || options_.publicCode.empty()) {
    *error = "both codes are needed (the private one adds, the public one reads)";
    return false;
  }
  if (!options_.file.empty()) {
    std::ifstream in(options_.file, std::ios::binary);
    // A file that cannot be opened is no error, so a first run needs no file.
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      rows_ = ParseRows(ss.str(), warnings, options_.file);
    }
  }
  port_ = options_.port;
  stop_ = false;
  // The listener is open before the thread starts, so clients can connect as soon as Start
  // returns; the system queues them until the first accept.
  if (!Listen(error)) return false;
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

bool LeaderboardServer::Listen(std::string* error) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = "no socket";
    return false;
  }
  // Lets bind succeed while closed connections of the same port linger in TIME_WAIT, which matters
  // when the port is reopened after a fault.
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port_));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0) {
    if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port_);
    ::close(fd);
    return false;
  }
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  // With port 0 the system has chosen one. Keeping it here lets a later Listen ask for the same
  // port.
  port_ = ntohs(a.sin_port);
  std::lock_guard l(mu_);
  listen_ = fd;
  return true;
}

void LeaderboardServer::CloseListen() {
  std::lock_guard l(mu_);
  if (listen_ >= 0) ::close(listen_);
  listen_ = -1;
}

void LeaderboardServer::Stop() {
  // The order matters: the acceptor is the one that adds workers, so it must be joined before the
  // last Reap. A second call finds nothing left to do, so the destructor may follow an explicit
  // Stop.
  stop_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  Reap(true);
  CloseListen();
}

std::string LeaderboardServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/lb/"; }

void LeaderboardServer::SetFault(Fault f) {
  // exchange gives the previous fault, since the socket has to change only on entering or leaving
  // Refuse. Going from Refuse to Stall reopens it too.
  Fault was = fault_.exchange(f);
  if (f == was) return;
  if (f == Fault::Refuse) {
    CloseListen();
  } else if (was == Fault::Refuse && !stop_) {
    // Back on the same port; a moment's retry covers the old socket's last breath.
    for (int i = 0; i < 50 && !Listen(nullptr); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::vector<Row> LeaderboardServer::Rows() const {
  std::lock_guard l(mu_);
  return rows_;
}

void LeaderboardServer::Reap(bool all) {
  std::vector<Worker> finished;
  {
    std::lock_guard l(workersMu_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (all || *it->done) {
        // The thread is moved out before the erase, because destroying or overwriting a joinable
        // std::thread ends the program.
        finished.push_back(std::move(*it));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Joined outside the lock, so waiting for a worker does not hold up the list.
  for (auto& w : finished) w.thread.join();
}

void LeaderboardServer::AcceptLoop() {
  while (!stop_) {
    Reap(false);
    int fd;
    {
      std::lock_guard l(mu_);
      fd = listen_;
    }
    // No listener while connections are refused; the loop stays alive and picks up the new socket
    // when there is one.
    if (fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    // Waits at most 20 ms, so stop_ and a changed listener are noticed soon even when no client
    // comes.
    if (::poll(&p, 1, 20) <= 0) continue;
    int c;
    {
      std::lock_guard l(mu_);
      if (listen_ != fd) continue;  // closed for the "refuse" fault meanwhile
      // Accepting under mu_ keeps CloseListen from closing the socket between the check above and
      // this call.
      c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (c < 0) continue;
    // Shared between the worker and its list entry, because entries move inside the vector. The
    // worker sets it last, so Reap(false) joins only threads that have finished their work.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard l(workersMu_);
    workers_.push_back({std::thread([this, c, done] {
                          Serve(c);
                          ::close(c);
                          *done = true;
                        }),
                        done});
  }
}

void LeaderboardServer::Serve(int fd) {
  std::string req;
  char buf[4096];
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (req.find("\r\n\r\n") == std::string::npos && !stop_) {
    // Checked before each read of up to 4096 bytes, so a request can reach 16384 + 4096 = 20480
    // bytes. A client that is too slow or sends too much is dropped without a reply.
    if (req.size() > 16384 || std::chrono::steady_clock::now() > until) return;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    req.append(buf, static_cast<size_t>(n));
  }
  if (stop_) return;
  // Counts only requests whose headers arrived complete, faulty answers included.
  ++requests_;
  switch (fault_.load()) {
    case Fault::Stall:
      // Held until the fault is lifted or the server stops; then the connection just ends.
      while (!stop_ && fault_ == Fault::Stall) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return;
    case Fault::Error500:
      Reply(fd, 500, "Internal Server Error", "the board fell over\n");
      return;
    case Fault::Garbage:
      Reply(fd, 200, "OK", std::string("\x89PNG\r\n\x1a\n<html>oops</html>\n||\nnot|a|row\n\xff\xfe", 42));
      return;
    case Fault::Huge: {
      std::string h =
          "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(options_.hugeBytes) +
          "\r\nConnection: close\r\n\r\n";
      if (!SendAll(fd, h.data(), h.size())) return;
      std::string piece(65536, 'z');
      for (size_t sent = 0; sent < options_.hugeBytes && !stop_;) {
        // The last piece is cut so that the total matches the announced Content-Length.
        size_t k = std::min(piece.size(), options_.hugeBytes - sent);
        if (!SendAll(fd, piece.data(), k)) return;
        sent += k;
      }
      return;
    }
    // A connection accepted just before the port was closed is still answered normally.
    case Fault::Refuse:
    case Fault::None:
      break;
  }
  // For "GET /lb/abc/pipe/ HTTP/1.1" the spaces are at 3 and 17, which leaves the 13 characters of
  // the path. With no space at all, npos + 1 wraps to 0, the second search fails too and the reply
  // is 400.
  size_t sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
  if (req.compare(0, 4, "GET ") != 0 || sp2 == std::string::npos) {
    Reply(fd, 400, "Bad Request", "only GET\n");
    return;
  }
  Answer(fd, req.substr(sp1 + 1, sp2 - sp1 - 1));
}

void LeaderboardServer::Answer(int fd, const std::string& target) {
  if (target.rfind("/lb/", 0) != 0) {
    Reply(fd, 404, "Not Found", "no such page\n");
    return;
  }
  // Split before decoding, so an escaped slash in a name does not create another part.
  std::vector<std::string> parts = Split(target.substr(4), '/');
  const std::string& code = parts[0];
  if (parts.size() >= 2 && parts[1] == "pipe") {
    if (code != options_.publicCode) {
      Reply(fd, 403, "Forbidden", "wrong code\n");
      return;
    }
    ++pipes_;
    std::string body;
    {
      std::lock_guard l(mu_);
      body = FormatRows(rows_);
    }
    Reply(fd, 200, "OK", body);
    return;
  }
  if (parts.size() >= 2 && parts[1] == "add") {
    if (code != options_.privateCode) {
      Reply(fd, 403, "Forbidden", "wrong code\n");
      return;
    }
    Row r;
    std::string name, date, stats;
    // Six parts: code, "add", name, score, date and statistics, so a trailing slash makes seven
    // and is refused. The name may have 200 bytes once decoded; date and statistics may be empty.
    if (parts.size() != 6 || !Unescape(parts[2], &name) || name.empty() || name.size() > 200 || !CleanField(name) ||
        !ParseInt(parts[3], &r.score) || !Unescape(parts[4], &date) || !CleanField(date) ||
        !Unescape(parts[5], &stats) || !CleanField(stats)) {
      Reply(fd, 400, "Bad Request", "expected /add/name/score/date/statistics\n");
      return;
    }
    r.name = name;
    r.date = date;
    r.stats = stats;
    bool saved;
    {
      std::lock_guard l(mu_);
      auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& x) { return x.name == r.name; });
      if (it == rows_.end()) {
        rows_.push_back(r);
      } else if (r.score > it->score) {
        *it = r;
      } else {
        // A score that is equal or lower still refreshes the date and statistics, so they describe
        // the latest entry and not the best one.
        it->date = r.date;
        it->stats = r.stats;
      }
      // A raised row that ties with others stays below them, because it stood below them before
      // and the sort is stable.
      std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
      // Saved under the same lock, so two adds cannot write the temporary file at once or out of
      // order.
      saved = SaveRows();
    }
    ++adds_;
    if (saved)
      Reply(fd, 200, "OK", "OK\n");
    else
      Reply(fd, 500, "Internal Server Error", "the rows could not be saved\n");
    return;
  }
  Reply(fd, 404, "Not Found", "no such page\n");
}

// Called with mu_ held.
bool LeaderboardServer::SaveRows() {
  if (options_.file.empty()) return true;
  std::string tmp = options_.file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << FormatRows(rows_);
    out.flush();
    // A failed write returns before the rename, so the previous file stays as it was.
    if (!out) return false;
  }
  // The stream is closed by now, and on POSIX the rename replaces the old file in one step, so a
  // reader finds either the old rows or the new ones.
  return std::rename(tmp.c_str(), options_.file.c_str()) == 0;
}

}  // namespace lbserver
