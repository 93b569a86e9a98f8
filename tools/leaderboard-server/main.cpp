// laberinto-leaderboard: a leaderboard of one's own on 127.0.0.1 (see LeaderboardServer.h).
//
//   laberinto-leaderboard --file board.txt --write-settings ~/.config/laberinto/settings.conf
//
// makes fresh codes, writes the game's settings file for this board and serves until
// stopped (Ctrl+C). Lines on standard input change its behaviour while it runs:
// "fault none|refuse|stall|500|garbage|huge", "rows" (prints the rows), "quit".
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "LeaderboardServer.h"
#include "game/services/ServiceSettings.h"

namespace {

// The signal handler only sets this flag, because little else is allowed inside a handler. The
// loop in main tests it on each pass and does the actual shutdown.
volatile sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

const char* kUsage =
    "usage: laberinto-leaderboard [options]\n"
    "  --port N              port on 127.0.0.1 (default: a free one, printed)\n"
    "  --file PATH           keep the rows in this file (default: in memory)\n"
    "  --settings FILE       take both codes from the game's settings file\n"
    "  --private-code CODE   the code that adds scores (letters and digits)\n"
    "  --public-code CODE    the code that reads the list (hexadecimal)\n"
    "  --write-settings FILE write the game's settings for this board (fresh codes if none given)\n"
    "  --fault MODE          start failing: none, refuse, stall, 500, garbage, huge\n"
    "  --huge-bytes N        body size of the huge fault (default 64 MiB)\n"
    "  --quit-on-eof         stop when standard input closes (for scripts that drive it)\n";

// Draws each character on its own from the system's random source. The alphabet must not be empty,
// since its length is the divisor.
std::string RandomCode(const char* alphabet, size_t n) {
  std::random_device rd;
  std::string out;
  size_t k = std::strlen(alphabet);
  for (size_t i = 0; i < n; ++i) out.push_back(alphabet[rd() % k]);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  lbserver::LeaderboardServer::Options opt;
  std::string settingsIn, settingsOut;
  lbserver::Fault fault = lbserver::Fault::None;
  bool quitOnEof = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves the outer i past it, which works because i is
    // captured by reference. The next argument is taken whatever it looks like: "--file --port"
    // names a file "--port". If nothing follows, the program ends here with status 2.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "laberinto-leaderboard: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      *out = argv[++i];
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--port") {
      value(&v);
      opt.port = std::atoi(v.c_str());
    } else if (a == "--file") {
      value(&opt.file);
    } else if (a == "--settings") {
      value(&settingsIn);
    } else if (a == "--private-code") {
      value(&opt.privateCode);
    } else if (a == "--public-code") {
      value(&opt.publicCode);
    } else if (a == "--write-settings") {
      value(&settingsOut);
    } else if (a == "--quit-on-eof") {
      quitOnEof = true;
    } else if (a == "--huge-bytes") {
      value(&v);
      opt.hugeBytes = std::stoul(v);
    } else if (a == "--fault") {
      value(&v);
      // The mode is checked now, so a misspelt one ends the program before a server exists. It is
      // only kept in a variable until the server has started.
      auto f = lbserver::ParseFault(v);
      if (!f) {
        std::fprintf(stderr, "laberinto-leaderboard: --fault %s: must be none, refuse, stall, 500, garbage or huge\n",
                     v.c_str());
        return 2;
      }
      fault = *f;
    } else {
      std::fprintf(stderr, "laberinto-leaderboard: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Runs after all options are read, so their order does not matter: a code given on the command
  // line wins over the one in the file.
  if (!settingsIn.empty()) {
    game::ServiceSettings s;
    std::vector<game::ServiceSettings::Problem> problems;
    std::string error;
    if (!game::ServiceSettings::Load(settingsIn, &s, &problems, &error)) {
      std::fprintf(stderr, "laberinto-leaderboard: %s\n", error.c_str());
      return 1;
    }
    // Problems found in a file that did load are only reported; the run goes on with what was
    // read.
    for (auto& p : problems) std::fprintf(stderr, "laberinto-leaderboard: %s\n", p.text.c_str());
    if (opt.privateCode.empty()) opt.privateCode = s.privateCode;
    if (opt.publicCode.empty()) opt.publicCode = s.publicCode;
  }
  // Missing codes are made up only when a settings file will carry them, because they are not
  // printed anywhere. This must come before Start, which takes the codes in opt. 44 characters out
  // of 62 give about 262 bits, and 24 hexadecimal digits give 96.
  if (!settingsOut.empty()) {
    if (opt.privateCode.empty())
      opt.privateCode = RandomCode("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 44);
    if (opt.publicCode.empty()) opt.publicCode = RandomCode("0123456789abcdef", 24);
  }
  lbserver::LeaderboardServer server;
  std::string error;
  std::vector<std::string> warnings;
  if (!server.Start(opt, &error, &warnings)) {
    std::fprintf(stderr, "laberinto-leaderboard: %s\n", error.c_str());
    return 1;
  }
  for (auto& w : warnings) std::fprintf(stderr, "laberinto-leaderboard: %s (skipped)\n", w.c_str());
  // Written only after Start has succeeded, because the address comes from the running server and
  // the port may have been picked by it.
  if (!settingsOut.empty()) {
    // The private code is a secret: the file is the owner's alone.
    ::umask(077);
    std::ofstream out(settingsOut, std::ios::trunc);
    out << "# A leaderboard on this machine (laberinto-leaderboard)\n"
        << "leaderboard_url = " << server.Url() << "\n"
        << "leaderboard_private_code = " << opt.privateCode << "\n"
        << "leaderboard_public_code = " << opt.publicCode << "\n";
    if (!out) {
      std::fprintf(stderr, "laberinto-leaderboard: %s: cannot be written\n", settingsOut.c_str());
      return 1;
    }
  }
  server.SetFault(fault);
  std::printf("listening on %s (fault: %s)\n", server.Url().c_str(), lbserver::FaultName(fault));
  // Output to a pipe is held back in a buffer, so a script waiting for this line to learn the
  // address would wait forever without the flush.
  std::fflush(stdout);

  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  std::string line;
  // Once input has closed, poll would report it ready at once every time and the loop would spin.
  // Clearing this flag makes the loop sleep 50 ms per pass instead.
  bool stdinOpen = true;
  while (!g_stop) {
    if (!stdinOpen) {
      ::usleep(50000);
      continue;
    }
    pollfd p{0, POLLIN, 0};
    // The 50 ms limit bounds how long a stop request goes unnoticed while no input comes. A signal
    // may also interrupt poll, which then returns -1; both cases go back to the test of g_stop.
    if (::poll(&p, 1, 50) <= 0) continue;
    if (!std::getline(std::cin, line)) {
      if (quitOnEof) break;
      stdinOpen = false;  // no more commands; serve until a signal
      continue;
    }
    if (line == "quit") break;
    if (line == "rows") {
      std::fputs(lbserver::LeaderboardServer::FormatRows(server.Rows()).c_str(), stdout);
      std::printf("(%zu rows)\n", server.Rows().size());
    } else if (line.rfind("fault ", 0) == 0) {
      // The prefix "fault " is six characters long, so "fault stall" passes "stall" on. An unknown
      // mode leaves the current one in force.
      auto f = lbserver::ParseFault(line.substr(6));
      if (f) {
        server.SetFault(*f);
        std::printf("fault: %s\n", lbserver::FaultName(*f));
      } else {
        std::printf("unknown fault: %s\n", line.substr(6).c_str());
      }
    } else if (!line.empty()) {
      std::printf("commands: fault MODE, rows, quit\n");
    }
    std::fflush(stdout);
  }
  // Every way out of the loop, whether a signal, "quit" or closed input with --quit-on-eof,
  // arrives here, so the server is stopped before the process ends.
  server.Stop();
  return 0;
}
