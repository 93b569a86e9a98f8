// The device callback's promise, checked in a process of its own that counts every heap
// allocation: draining commands and mixing never allocate, whatever is in flight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(AudioRealtime, MixingNeverAllocates) {
  std::string cmd = std::string(LAB_HELPER_DIR) + "/audio_mix_allocations 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  int status = ::pclose(p);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("0 allocations while mixing"), std::string::npos) << out;
}
