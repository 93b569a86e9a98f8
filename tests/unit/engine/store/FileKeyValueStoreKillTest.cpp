// The saved-data store under a writer that is killed with SIGKILL at random moments:
// after every kill the file must load without damage and hold, for every key, a value
// the writer actually wrote, never an older one than before the kill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/FileKeyValueStore.h"
#include "tests/helpers/StoreWriterProcess.h"
#include "tests/helpers/StoreWriterText.h"
#include "tests/helpers/TempFolder.h"

namespace {

int Rounds() {
  if (const char* r = std::getenv("LAB_STORE_KILL_ROUNDS")) return std::max(1, std::atoi(r));
  return 30;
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
      StoreWriterProcess w(LAB_HELPER_DIR, folder.path(), "w", 0);
      ASSERT_GT(w.pid, 0) << "cannot start " << LAB_HELPER_DIR << "/store_writer";
      ASSERT_TRUE(w.WaitReady(20000));
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
      w.Kill();
    }
    eng::LogCapture log;
    eng::FileKeyValueStore s(folder.path());
    for (auto& l : log.Lines()) ADD_FAILURE() << "store complained: " << l.text;
    EXPECT_TRUE(s.damagedPath().empty());
    EXPECT_EQ(StoreWriterCheck(s, "w", lastCounter), "");
    if (HasFatalFailure() || HasFailure()) return;
  }
  // Every round's writer saved at least one new counter before it was killed ("ready"
  // comes after that save), and none of those saves was lost.
  EXPECT_GE(lastCounter, rounds);
}

TEST(StoreKill, TwoWritersAtOnceKeepBothSetsOfKeys) {
  TempFolder folder;
  const int iterations = 150;
  StoreWriterProcess a(LAB_HELPER_DIR, folder.path(), "a", iterations);
  StoreWriterProcess b(LAB_HELPER_DIR, folder.path(), "b", iterations);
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
