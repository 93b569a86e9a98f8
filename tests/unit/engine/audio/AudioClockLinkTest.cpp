// The link from game moments to audio times against a device whose clock moves in
// 512-frame steps, drifts from the system clock and is read at jittered frame times:
// it stays within a few milliseconds of the device and moves only slowly, so a beat
// grid scheduled through it stays a grid; real jumps are followed at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/audio/AudioClockLink.h"

using namespace eng;

namespace {

// A device at 48 kHz that mixes 512 frames at a time, running `drift` fast.
struct Device {
  double drift = 0;
  double start = 0.137;  // the device began a little before the game's clock
  double jumpAt = 1e9, jump = 0;
  // Frames mixed at wall time w, continuous and as read (whole buffers).
  double Continuous(double w) const { return (w + start) * 48000 * (1 + drift) + (w >= jumpAt ? jump * 48000 : 0); }
  double Read(double w) const { return std::floor(Continuous(w) / 512) * 512 / 48000; }
  // The mean of what is read at w: half a buffer behind the continuous count.
  double Mean(double w) const { return (Continuous(w) - 256) / 48000; }
};

struct GameLoop {
  AudioClockLink link;
  std::mt19937 rng{7};
  double wall = 0;
  void Frames(const Device& d, int n, const std::function<void()>& each = {}) {
    std::uniform_real_distribution<double> jitter(-0.006, 0.006);
    for (int i = 0; i < n; ++i) {
      double dt = 1.0 / 30 + jitter(rng);
      wall += dt;
      link.Observe(wall, wall, d.Read(wall), dt);
      if (each) each();
    }
  }
};

}  // namespace

TEST(AudioClockLink, StaysWithinAFewMillisecondsOfADriftingDeviceAndMovesSlowly) {
  for (double drift : {0.0, 3e-4, -5e-4}) {
    Device d;
    d.drift = drift;
    GameLoop r;
    r.Frames(d, 30 * 20);  // settles
    double worst = 0, fastest = 0;
    double beat = r.wall;  // a moment the beat fell due, re-read every frame
    double previous = r.link.AudioTimeOf(beat);
    r.Frames(d, 30 * 120, [&] {
      worst = std::max(worst, std::fabs(r.link.AudioTimeOf(r.wall) - d.Mean(r.wall)));
      double now = r.link.AudioTimeOf(beat);
      fastest = std::max(fastest, std::fabs(now - previous));
      previous = now;
    });
    EXPECT_LT(worst, 0.004) << "drift " << drift;
    // Between two frames the mapping moves by far less than a frame of audio (21 µs).
    EXPECT_LT(fastest, 0.0002) << "drift " << drift;
    EXPECT_EQ(r.link.jumps(), 0) << "drift " << drift;
  }
}

TEST(AudioClockLink, LearnsADriftBeyondWhatItMayCorrect) {
  // 1 % fast: more than the 4 ms per second the link may correct.
  Device d;
  d.drift = 0.01;
  GameLoop r;
  r.Frames(d, 30 * 240);
  int64_t jumps = r.link.jumps();
  double worst = 0;
  r.Frames(d, 30 * 60, [&] { worst = std::max(worst, std::fabs(r.link.AudioTimeOf(r.wall) - d.Mean(r.wall))); });
  EXPECT_EQ(r.link.jumps(), jumps) << "no more jumps once the drift is learnt";
  EXPECT_LT(worst, 0.004);
  EXPECT_NEAR(r.link.drift(), 0.01, 0.001);
}

TEST(AudioClockLink, SettlesQuicklyOnADeviceThatStartsLate) {
  Device d;
  d.start = -0.08;  // the device gives its first buffer 80 ms after the game began
  GameLoop r;
  auto late = [&](double w) { return std::max(0.0, d.Read(w)); };
  for (int i = 0; i < 90; ++i) {
    double dt = 1.0 / 30;
    r.wall += dt;
    r.link.Observe(r.wall, r.wall, late(r.wall), dt);
  }
  EXPECT_LT(std::fabs(r.link.AudioTimeOf(r.wall) - d.Mean(r.wall)), 0.004);
}

TEST(AudioClockLink, FollowsAJumpOfTheDeviceAtOnce) {
  Device d;
  GameLoop r;
  r.Frames(d, 300);
  d.jumpAt = r.wall + 0.01;
  d.jump = 0.5;  // the device skipped half a second
  r.Frames(d, 3);
  EXPECT_EQ(r.link.jumps(), 1);
  EXPECT_NEAR(r.link.AudioTimeOf(r.wall), d.Mean(r.wall), 0.011);
}

TEST(AudioClockLink, MapsScaledMomentsThroughTheTimeTheGameStoodStill) {
  AudioClockLink link;
  // The game clock stood still for 2 s (a pause) while real time and audio went on.
  link.Observe(10.0, 10.0, 10.5, 1.0 / 30);
  link.Observe(10.0, 12.0, 12.5, 1.0 / 30);
  EXPECT_DOUBLE_EQ(link.AudioTimeOf(10.0), 12.5);
  EXPECT_DOUBLE_EQ(link.AudioTimeOf(9.85), 12.35);
}

TEST(AudioClockLink, AnchorTakesThePendingCorrectionAtOnce) {
  AudioClockLink::Settings s;
  s.maxSlew = 0;  // nothing corrects on its own
  s.settling = 0;
  AudioClockLink link(s);
  double w = 0;
  link.Observe(w, w, w, 1.0 / 30);
  for (int i = 0; i < 900; ++i) {
    w += 1.0 / 30;
    link.Observe(w, w, w + 0.02, 1.0 / 30);  // the device is now 20 ms later
  }
  EXPECT_NEAR(link.AudioTimeOf(w), w, 1e-9);
  link.Anchor();
  EXPECT_NEAR(link.AudioTimeOf(w), w + 0.02, 1e-4);
}
