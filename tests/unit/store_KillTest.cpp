// The saved-data store under a writer that is killed with SIGKILL at random moments:
// after every kill the file must load without damage and hold, for every key, a value
// the writer actually wrote, never an older one than before the kill.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/FileKeyValueStore.h"
#include "tests/helpers/StoreWriterText.h"
#include "tests/helpers/TempFolder.h"

extern char** environ;

namespace {

// A running store_writer with its standard output on a pipe.
struct Writer {
  pid_t pid = -1;
  int out = -1;

  Writer(const std::string& folder, const std::string& prefix, int iterations) {
    std::string exe = std::string(LAB_HELPER_DIR) + "/store_writer";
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
  ~Writer() {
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

int Rounds() {
  if (const char* r = std::getenv("LAB_STORE_KILL_ROUNDS")) return std::max(1, std::atoi(r));
  return 30;
}

// The writer writes counter = k, then text(k), then half = k/2: whatever was cut
// short, text and half hold the value of k or of k - 1.
void ExpectConsistent(const eng::FileKeyValueStore& s, const std::string& p, int& lastCounter) {
  int k = s.GetInt(p + ".counter", -1);
  ASSERT_GE(k, 1);
  ASSERT_GE(k, lastCounter) << "a saved counter went back";
  lastCounter = k;
  std::string text = s.GetString(p + ".text", "<none>");
  float half = s.GetFloat(p + ".half", -1);
  if (k == 1) {
    EXPECT_TRUE(text == "<none>" || text == StoreWriterText(1)) << text;
    EXPECT_TRUE(half == -1 || half == 0.5f) << half;
  } else {
    EXPECT_TRUE(text == StoreWriterText(k) || text == StoreWriterText(k - 1)) << "counter " << k << ": " << text;
    EXPECT_TRUE(half == k * 0.5f || half == (k - 1) * 0.5f) << "counter " << k << ": " << half;
  }
}

TEST(StoreKill, EveryKillLeavesAWholeFileWithWrittenValues) {
  TempFolder folder;
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int lastCounter = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      Writer w(folder.path(), "w", 0);
      ASSERT_GT(w.pid, 0) << "cannot start " << LAB_HELPER_DIR << "/store_writer";
      ASSERT_TRUE(w.WaitReady(20000));
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
      w.Kill();
    }
    eng::LogCapture log;
    eng::FileKeyValueStore s(folder.path());
    for (auto& l : log.Lines()) ADD_FAILURE() << "store complained: " << l.text;
    EXPECT_TRUE(s.damagedPath().empty());
    ExpectConsistent(s, "w", lastCounter);
    if (HasFatalFailure() || HasFailure()) return;
  }
  // Every round's writer saved at least one new counter before it was killed ("ready"
  // comes after that save), and none of those saves was lost.
  EXPECT_GE(lastCounter, rounds);
}

TEST(StoreKill, TwoWritersAtOnceKeepBothSetsOfKeys) {
  TempFolder folder;
  const int iterations = 150;
  Writer a(folder.path(), "a", iterations);
  Writer b(folder.path(), "b", iterations);
  ASSERT_GT(a.pid, 0);
  ASSERT_GT(b.pid, 0);
  EXPECT_EQ(a.Wait(), 0);
  EXPECT_EQ(b.Wait(), 0);
  eng::LogCapture log;
  eng::FileKeyValueStore s(folder.path());
  EXPECT_TRUE(log.Lines().empty());
  for (const char* p : {"a", "b"}) {
    EXPECT_EQ(s.GetInt(std::string(p) + ".counter"), iterations) << p;
    EXPECT_EQ(s.GetString(std::string(p) + ".text"), StoreWriterText(iterations)) << p;
    EXPECT_EQ(s.GetFloat(std::string(p) + ".half"), iterations * 0.5f) << p;
  }
}

}  // namespace
