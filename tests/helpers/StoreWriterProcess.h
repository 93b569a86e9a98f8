#pragma once
// A running tests/helpers/store_writer (see there) with its standard output on a pipe,
// for the tests and benchmarks that kill it in the middle of its saves.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

extern char** environ;

struct StoreWriterProcess {
  pid_t pid = -1;
  int out = -1;

  StoreWriterProcess(const std::string& helperDir, const std::string& folder, const std::string& prefix,
                     int iterations) {
    std::string exe = helperDir + "/store_writer";
    std::string its = std::to_string(iterations);
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    char* argv[] = {exe.data(), const_cast<char*>(folder.c_str()), const_cast<char*>(prefix.c_str()), its.data(),
                    nullptr};
    if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    out = fds[0];
  }
  ~StoreWriterProcess() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (out >= 0) ::close(out);
  }
  // Waits (at most `ms`) for the writer's "ready" line.
  bool WaitReady(int ms) {
    pollfd p{out, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buf[16];
    return ::read(out, buf, sizeof buf) > 0;
  }
  void Kill() {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
  }
  int Wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
