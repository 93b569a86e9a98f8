// The frames' clock against made-up clocks: it is the wall clock when that is what it
// follows; it takes the jitter out of a sound device's clock while staying on it; it
// keeps up with a device that plays at another speed; it takes a jump ahead at once and
// waits, never going back, for a device far behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/FrameClock.h"

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(FrameClock, IsTheWallClockWhenItFollowsIt) {
  eng::FrameClock c;
  for (int i = 0; i < 100; ++i) {
    const double wall = 7 + i * kFrame;
    ASSERT_NEAR(c.Read(wall, wall), wall, 1e-12) << "frame " << i;
  }
}

TEST(FrameClock, TakesTheJitterOutOfTheDeviceClockAndStaysOnIt) {
  // A device clock up to 3 ms early or late at each frame (a fixed pseudo-random pattern).
  eng::FrameClock c;
  double last = c.Read(0, 0);
  double worstStep = 0, worstRawStep = 0, worstGap = 0, rawLast = 0;
  uint32_t x = 12345;
  for (int i = 1; i < 600; ++i) {
    x = x * 1664525u + 1013904223u;
    const double noise = (static_cast<double>(x >> 8) / (1 << 24) - 0.5) * 0.006;
    const double wall = i * kFrame, device = wall + noise;
    const double t = c.Read(wall, device);
    if (i > 30) {
      worstStep = std::max(worstStep, std::abs(t - last - kFrame));
      worstRawStep = std::max(worstRawStep, std::abs(device - rawLast - kFrame));
      worstGap = std::max(worstGap, std::abs(t - wall));
    }
    last = t;
    rawLast = device;
  }
  EXPECT_GT(worstRawStep, 0.004);  // the device's own frame lengths are off by up to 6 ms
  EXPECT_LT(worstStep, 0.001);     // the frames' by a tenth of it
  EXPECT_LT(worstGap, 0.003);      // and the time stays on the device's
}

TEST(FrameClock, KeepsUpWithADeviceThatPlaysAtAnotherSpeed) {
  // A sound card a little slow, a disk driver one and a half or 2.6 times real time.
  for (double speed : {0.999, 1.5, 2.6}) {
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
      eng::FrameClock c;
      double t0 = 0, t = 0;
      const int n = static_cast<int>(10 / frame);
      for (int i = 0; i <= n; ++i) {
        const double wall = i * frame, device = speed * wall;
        t = c.Read(wall, device);
        if (i == n / 2) t0 = t;
        ASSERT_LT(std::abs(device - t), 0.1) << speed << " at " << frame;  // never a jump
      }
      EXPECT_NEAR(t, speed * n * frame, 0.001) << speed << " at " << frame;              // on the device's time
      EXPECT_NEAR((t - t0) / (n / 2 * frame), speed, 1e-3) << speed << " at " << frame;  // at its speed
    }
  }
}

TEST(FrameClock, TakesAJumpAheadAtOnceAndHoldsForADeviceFarBehind) {
  eng::FrameClock c;
  c.Read(0, 0);
  EXPECT_NEAR(c.Read(kFrame, kFrame), kFrame, 1e-12);
  EXPECT_NEAR(c.Read(2 * kFrame, 0.5), 0.5, 1e-12);  // ahead by far more than 0.1 s
  // The device goes back by a second (a device reopened): the time holds still ...
  double t = c.Read(3 * kFrame, -0.5);
  EXPECT_NEAR(t, 0.5, 1e-12);
  for (int i = 4; i < 55; ++i) {
    const double next = c.Read(i * kFrame, -0.5 + (i - 3) * kFrame);
    ASSERT_GE(next, t) << "frame " << i;  // ... never going back
    t = next;
  }
  EXPECT_NEAR(t, 0.5, 1e-12);
  // ... until the device has caught up, and then follows it again.
  for (int i = 55; i < 200; ++i) t = c.Read(i * kFrame, -0.5 + (i - 3) * kFrame);
  EXPECT_NEAR(t, -0.5 + 196 * kFrame, 0.002);
}

}  // namespace
