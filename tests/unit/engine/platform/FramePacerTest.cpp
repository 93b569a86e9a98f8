// The window's pacing, driven by a made-up wall clock: which pacing a window gets, a
// loop whose frames take no time held to its rate, a display that paces the loop
// (VSync) never delayed by the cap, and no burst after a long frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

using eng::FramePacer;

TEST(FramePacer, ChoosesThePacingForTheWindow) {
  struct Case {
    const char* what;
    FramePacer::Wish wish;
    FramePacer::Mode mode;
    double rate;
    bool vsync;
  };
  const std::vector<Case> cases = {
      {"a phone or a counted run keeps its 30, VSync or not",
       {true, 30, true, 0, 144},
       FramePacer::Mode::Fixed,
       30,
       false},
      {"VSync on a 144 Hz display: a cap well above it",
       {false, 30, true, 0, 144},
       FramePacer::Mode::Display,
       180,
       true},
      {"VSync off: the display's rate", {false, 30, false, 0, 144}, FramePacer::Mode::Display, 144, false},
      {"a display that tells no rate counts as 60", {false, 30, false, 0, 0}, FramePacer::Mode::Display, 60, false},
      {"VSync where the rate is unknown", {false, 30, true, 0, 0}, FramePacer::Mode::Display, 75, true},
      {"the player's cap holds with VSync too", {false, 30, true, 90, 144}, FramePacer::Mode::Display, 90, true},
  };
  for (const Case& c : cases) {
    const FramePacer p = FramePacer::For(c.wish);
    EXPECT_EQ(p.mode(), c.mode) << c.what;
    EXPECT_DOUBLE_EQ(p.rate(), c.rate) << c.what;
    EXPECT_EQ(p.vsync(), c.vsync) << c.what;
  }
}

// Runs `frames` frames, each `work(i)` seconds long before it is shown, sleeping as the
// pacer says; returns the wall times the frames were shown at.
template <class Work>
std::vector<double> Loop(FramePacer& p, int frames, Work work) {
  double now = 100;
  p.Start(now);
  std::vector<double> shown;
  for (int i = 0; i < frames; ++i) {
    now += work(i);
    shown.push_back(now);
    now += p.Wait(now);
  }
  return shown;
}

TEST(FramePacer, HoldsALoopThatTakesNoTimeToItsRate) {
  for (double rate : {30.0, 60.0, 144.0}) {
    FramePacer p(FramePacer::Mode::Display, rate, false);
    const std::vector<double> t = Loop(p, 301, [](int) { return 0.0005; });
    EXPECT_NEAR(300 / (t.back() - t.front()), rate, 1e-6 * rate) << rate;
    for (size_t i = 1; i < t.size(); ++i) ASSERT_NEAR(t[i] - t[i - 1], 1 / rate, 1e-9) << rate << " frame " << i;
  }
}

TEST(FramePacer, NeverDelaysAFrameTheDisplayPaces) {
  // VSync at 60 Hz: every present returns on the next refresh, so each frame takes a
  // refresh period; the cap a quarter above it must add no sleep at all.
  FramePacer p = FramePacer::For({false, 30, true, 0, 60});
  double now = 0;
  p.Start(now);
  for (int i = 0; i < 600; ++i) {
    now += 1.0 / 60;
    ASSERT_EQ(p.Wait(now), 0.0) << "frame " << i;
  }
}

TEST(FramePacer, ALongFrameIsNotFollowedByABurst) {
  // At 30 frames a second, a frame of 0.5 s: the next frames keep their spacing after
  // it instead of crowding in to catch up.
  for (FramePacer::Mode mode : {FramePacer::Mode::Fixed, FramePacer::Mode::Display}) {
    FramePacer p(mode, 30, false);
    const std::vector<double> t = Loop(p, 40, [](int i) { return i == 10 ? 0.5 : 0.001; });
    for (size_t i = 12; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], 1.0 / 30, 1e-9) << "frame " << i;
  }
  // A frame a little late (40 ms): a fixed loop makes it up, so its schedule holds (30
  // frames in a second); the display's loop goes on a period after each frame began,
  // never shortening one to make up for it.
  auto late = [](int i) { return i == 10 ? 0.040 : 0.001; };
  FramePacer fixed(FramePacer::Mode::Fixed, 30, false);
  const std::vector<double> u = Loop(fixed, 40, late);
  EXPECT_NEAR(u[39] - u[9], 30.0 / 30, 1e-9);
  FramePacer display(FramePacer::Mode::Display, 30, false);
  const std::vector<double> v = Loop(display, 40, late);
  EXPECT_NEAR(v[39] - v[9], 29.0 / 30 + 0.040, 1e-9);
  for (size_t i = 12; i < v.size(); ++i) EXPECT_NEAR(v[i] - v[i - 1], 1.0 / 30, 1e-9) << "frame " << i;
}

TEST(FramePacer, FollowsTheRateTheGameSets) {
  FramePacer p(FramePacer::Mode::Fixed, 30, false);
  p.SetRate(0);  // nothing asked: 30
  EXPECT_DOUBLE_EQ(p.rate(), 30);
  p.SetRate(1000000);  // as good as unpaced
  const std::vector<double> t = Loop(p, 11, [](int) { return 0.001; });
  EXPECT_NEAR(t.back() - t.front(), 0.010, 1e-9);
}

}  // namespace
