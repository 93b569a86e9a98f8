// The smooth audio clock a window's frame loop can run on: between device buffers it
// follows the wall clock within the buffer being played, it never goes back, it goes on
// with the wall clock while the device stalls, and it holds for a device that returns
// behind it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "engine/audio/AudioClockSmoother.h"
#include "tests/helpers/AudioFixture.h"
#include "tests/helpers/TempFolder.h"

using namespace eng;

TEST(AudioClockSmoother, FollowsTheDeviceSmoothlyAndNeverGoesBack) {
  AudioClockSmoother smooth(48000, 512);
  const double buffer = 512 / 48000.0;
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> late(0, 0.002);
  // The device takes a buffer every 10.67 ms, each call up to 2 ms late.
  int64_t frames = 0;
  double mixedAt = 0, previous = -1, wall = 0;
  double worstStep = 0, worstOff = 0;
  for (int b = 1; b <= 3000; ++b) {
    double due = b * buffer;
    double at = due + late(rng);
    while (wall + 0.003 < at) {  // reads every 3 ms between buffers
      wall += 0.003;
      double t = smooth.Read(frames, mixedAt, wall);
      ASSERT_GE(t, previous) << "never back";
      if (previous >= 0) worstStep = std::max(worstStep, std::fabs((t - previous) - 0.003));
      worstOff = std::max(worstOff, std::fabs(t - wall));
      previous = t;
    }
    frames = b * 512;
    mixedAt = at;
  }
  EXPECT_LT(worstOff, 2 * buffer) << "within about a buffer of the wall clock the device keeps";
  EXPECT_LT(worstStep, 0.0045) << "reads 3 ms apart differ by about 3 ms";

  // A stall: the clock goes on with the wall clock, then holds for the device to catch up.
  double before = smooth.Read(frames, mixedAt, wall);
  EXPECT_EQ(smooth.mode(), AudioClockSmoother::Mode::Device);
  double stalled = smooth.Read(frames, mixedAt, wall + 0.5);
  EXPECT_NEAR(stalled - before, 0.5, 2 * buffer);
  EXPECT_EQ(smooth.mode(), AudioClockSmoother::Mode::Stalled);
  EXPECT_GT(stalled, frames / 48000.0 + 0.4) << "past a stalled device it runs ahead of the mix";
  double back = smooth.Read(frames + 512, wall + 0.5, wall + 0.501);
  EXPECT_EQ(back, stalled) << "the device came back behind: hold";
  EXPECT_EQ(smooth.mode(), AudioClockSmoother::Mode::Holding);
  // Once the mix has caught up, the device again.
  const int64_t caughtUp = frames + static_cast<int64_t>(std::ceil((stalled - frames / 48000.0) * 48000)) + 1024;
  double again = smooth.Read(caughtUp, wall + 0.6, wall + 0.6005);
  EXPECT_EQ(smooth.mode(), AudioClockSmoother::Mode::Device);
  EXPECT_GE(again, back);
  EXPECT_LE(again, caughtUp / 48000.0);
}

TEST(AudioClockSmoother, TheRealDeviceClockOnlyGoesForward) {
  TempFolder dir;
  std::unique_ptr<Audio> audio;
  {
    eng::testing::ScopedEnv env(
        {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir / "mix.raw"}, {"SDL_DISKAUDIODELAY", "0"}});
    audio = Audio::OpenDevice();
  }
  ASSERT_EQ(audio->backendName(), "sdl:disk");
  double previous = audio->SmoothedTime();
  int fromDevice = 0;
  // A second of sound, and at least one read taken from the device itself; on a heavily loaded
  // machine the device's thread can miss its turn for the whole second, so the second read
  // may need more of them (bounded at 20 s of wall time).
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((audio->LiveFrames() < 48000 || fromDevice == 0) && std::chrono::steady_clock::now() < giveUp) {
    double t = audio->SmoothedTime();
    ASSERT_GE(t, previous);
    // On a loaded machine the device's thread may not run for longer than four buffers;
    // the clock then goes on without it (Stalled) and may lead the mix. Read from the
    // device it never does.
    if (audio->smoothedMode() == AudioClockSmoother::Mode::Device) {
      ++fromDevice;
      ASSERT_LE(t, audio->LiveFrames() / 48000.0 + 1e-9) << "never ahead of what was mixed";
    }
    previous = t;
    std::this_thread::yield();
  }
  // The loop's last read may be older than the second the device has mixed by now (a loaded
  // machine can hold this thread back while the device runs on): read the clock afresh.
  double after = audio->SmoothedTime();
  EXPECT_GE(after, previous);
  EXPECT_GT(after, 0.5);
  EXPECT_GT(fromDevice, 0);
}
