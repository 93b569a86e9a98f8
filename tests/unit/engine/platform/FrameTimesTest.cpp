// The frame-time figures a window's log gets: the rate, the median and the spread, and
// a frame far longer than the rest.
#include <gtest/gtest.h>

#include "engine/platform/FrameTimes.h"

namespace {

using eng::FrameTimes;

TEST(FrameTimes, TellsTheRateAndTheSpreadOfTheFrames) {
  FrameTimes f;
  EXPECT_EQ(f.Summary(),
            "0 frames in 0.00 s, 0.0 a second; frame time median 0.0 ms, 90% within 0.0..0.0 ms, "
            "longest 0.0 ms");
  double now = 5;
  f.Shown(now);
  // 100 frames: 94 of 16.75 ms, 3 of 8.05 ms, 2 of 33.05 ms and one of half a second.
  for (int i = 0; i < 100; ++i) {
    const double dt = i < 94 ? 0.01675 : i < 97 ? 0.00805 : i < 99 ? 0.03305 : 0.5;
    now += dt;
    f.Shown(now);
  }
  EXPECT_EQ(f.frames(), 101);
  EXPECT_NEAR(f.seconds(), 94 * 0.01675 + 3 * 0.00805 + 2 * 0.03305 + 0.5, 1e-9);
  EXPECT_NEAR(f.perSecond(), 100 / f.seconds(), 1e-9);
  EXPECT_NEAR(f.PercentileMs(0.5), 16.75, 1e-9);  // the middle of its 0.1 ms bin
  EXPECT_NEAR(f.PercentileMs(0.02), 8.05, 1e-9);
  EXPECT_NEAR(f.PercentileMs(0.98), 33.05, 1e-9);
  EXPECT_NEAR(f.PercentileMs(1.0), 500, 1e-9);  // past the last bin: the longest frame itself
  EXPECT_NEAR(f.longestMs(), 500, 1e-9);
  EXPECT_EQ(f.Summary(),
            "101 frames in 2.16 s, 46.2 a second; frame time median 16.8 ms, 90% within 16.8..16.8 ms, "
            "longest 500.0 ms");
}

}  // namespace
