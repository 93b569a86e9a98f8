#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port chosen by the system) that the
// network tests start themselves. One thread accepts; each connection gets its own
// thread, so slow answers do not hold up others. Answers by path:
//   /ok                 200 "laberinto ok"
//   /status/N           status N with its reason phrase, body "status N"
//   /delay/MS           200 "delayed MS" after MS milliseconds
//   /stall              reads the request and never answers (until the server stops)
//   /big/N              200 with Content-Length N, N bytes sent in pieces
//   /big-unsized/N      200 without a length, N bytes, then the connection closes
//   /echo/REST          200, the body is REST exactly as it arrived (still escaped)
// Every request target received is kept (targets()).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
 public:
  TestHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 64) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~TestHttpServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> ws;
    {
      std::lock_guard l(mu_);
      ws.swap(workers_);
    }
    for (auto& w : ws) w.join();
    if (listen_ >= 0) ::close(listen_);
  }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> targets() const {
    std::lock_guard l(mu_);
    return targets_;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::lock_guard l(mu_);
      workers_.emplace_back([this, c] {
        Serve(c);
        ::close(c);
      });
    }
  }

  // Waits up to `ms` (in small steps, so a stopping server is not held up).
  bool Sleep(long ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !stop_;
  }

  static bool SendAll(int c, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
      ssize_t n = ::send(c, s.data() + done, s.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200:
        return "OK";
      case 301:
        return "Moved Permanently";
      case 403:
        return "Forbidden";
      case 404:
        return "Not Found";
      case 500:
        return "Internal Server Error";
      case 503:
        return "Service Unavailable";
      default:
        return "Status";
    }
  }

  static bool Reply(int c, int status, const std::string& body) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\nContent-Type: text/plain\r\n" +
                    "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    return SendAll(c, h + body);
  }

  void Serve(int c) {
    std::string req;
    char buf[4096];
    while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536 && !stop_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      req.append(buf, static_cast<size_t>(n));
    }
    size_t sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    std::string target = req.substr(sp1 + 1, sp2 - sp1 - 1);
    {
      std::lock_guard l(mu_);
      targets_.push_back(target);
    }
    auto after = [&](const std::string& prefix) { return target.substr(prefix.size()); };
    auto starts = [&](const std::string& prefix) { return target.rfind(prefix, 0) == 0; };
    if (target == "/ok") {
      Reply(c, 200, "laberinto ok");
    } else if (starts("/status/")) {
      int s = std::stoi(after("/status/"));
      Reply(c, s, "status " + std::to_string(s));
    } else if (starts("/delay/")) {
      long ms = std::stol(after("/delay/"));
      if (Sleep(ms)) Reply(c, 200, "delayed " + std::to_string(ms));
    } else if (target == "/stall") {
      Sleep(60000);
    } else if (starts("/big/") || starts("/big-unsized/")) {
      bool sized = starts("/big/");
      size_t n = std::stoul(after(sized ? "/big/" : "/big-unsized/"));
      std::string h = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
      h += sized ? "Content-Length: " + std::to_string(n) + "\r\n" : std::string();
      h += "Connection: close\r\n\r\n";
      if (!SendAll(c, h)) return;
      std::string piece(16384, 'x');
      for (size_t sent = 0; sent < n && !stop_;) {
        size_t k = std::min(piece.size(), n - sent);
        if (!SendAll(c, piece.substr(0, k))) return;
        sent += k;
      }
    } else if (starts("/echo/")) {
      Reply(c, 200, after("/echo/"));
    } else {
      Reply(c, 404, "no such page");
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  mutable std::mutex mu_;
  std::vector<std::thread> workers_;
  std::vector<std::string> targets_;
};
