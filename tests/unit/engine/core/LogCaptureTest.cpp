// A capture with a bound keeps the newest lines only and still counts every line, so a
// run of any length holds a log of fixed size for its dump.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(LogCaptureTest, ABoundKeepsTheNewestLinesAndCountsThemAll) {
  eng::Log::SetStderr(false);
  eng::LogCapture bounded(3);
  eng::LogCapture all;
  for (int i = 0; i < 7; ++i) eng::Log::Info("line " + std::to_string(i));
  eng::Log::Warning("the last");
  eng::Log::SetStderr(true);

  auto kept = bounded.Lines();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].text, "line 5");
  EXPECT_EQ(kept[1].text, "line 6");
  EXPECT_EQ(kept[2].text, "the last");
  EXPECT_EQ(kept[2].kind, eng::LogKind::Warning);
  EXPECT_EQ(bounded.total(), 8u);
  EXPECT_FALSE(bounded.Contains("line 0")) << "dropped from the front";
  EXPECT_EQ(all.Lines().size(), 8u) << "without a bound every line stays";

  bounded.Clear();
  EXPECT_EQ(bounded.total(), 0u);
  EXPECT_TRUE(bounded.Lines().empty());
}

}  // namespace
