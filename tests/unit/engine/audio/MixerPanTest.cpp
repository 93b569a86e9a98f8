// Places in the stereo field: the constant-power law (unit gain at the centre, the same
// power everywhere), a sound keeping the place it began with while it rings out, a
// scheduled sound and one-shots taking their source's place, stereo clips balanced.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Pan.h"
#include "tests/helpers/AudioFixture.h"

using namespace eng;
using namespace eng::testing;

namespace {

AudioClipRef Constant(int frames, float level, int channels = 1, float right = 0) {
  std::vector<float> s(static_cast<size_t>(frames * channels), level);
  if (channels == 2)
    for (size_t i = 1; i < s.size(); i += 2) s[i] = right;
  return AudioClip::Make("constant", channels, 48000, std::move(s));
}

// The left and right levels of a constant 0.5 clip played at `pan`, a few frames in.
std::pair<float, float> LevelsAt(float pan) {
  HeadlessAudio h;
  auto* s = h.NewSource();
  s->SetPan(pan);
  s->SetClip(Constant(48000, 0.5f));
  s->Play();
  h.Run(3);
  int64_t f = h.FirstSound() + 100;
  return {h.Left(f), h.Right(f)};
}

}  // namespace

TEST(AudioPan, ConstantPowerWithUnitGainAtTheCentre) {
  const double r2 = std::sqrt(2.0);
  struct Case {
    float pan;
    double left, right;
  };
  const Case cases[] = {
      {0.0f, 0.5, 0.5},
      {-1.0f, 0.5 * r2, 0.0},
      {1.0f, 0.0, 0.5 * r2},
      {0.5f, 0.5 * r2 * std::cos(3 * M_PI / 8), 0.5 * r2 * std::sin(3 * M_PI / 8)},
      {-0.3f, 0.5 * r2 * std::cos(0.7 * M_PI / 4), 0.5 * r2 * std::sin(0.7 * M_PI / 4)},
      {7.0f, 0.0, 0.5 * r2},     // clamped to the far right
      {std::nanf(""), 0.5, 0.5}  // not a place: the centre
  };
  for (const Case& c : cases) {
    auto [l, r] = LevelsAt(c.pan);
    EXPECT_NEAR(l, c.left, 1e-5) << c.pan;
    EXPECT_NEAR(r, c.right, 1e-5) << c.pan;
    EXPECT_NEAR(l * l + r * r, 2 * 0.25, 1e-5) << c.pan << ": the same power everywhere";
  }
  // The centre is exactly what an unplaced source plays: mixes of centred sounds are
  // unchanged to the bit.
  EXPECT_EQ(LevelsAt(0.0f).first, 0.5f);
  EXPECT_EQ(ConstantPowerPan(0.0f).left, 1.0f);
}

TEST(AudioPan, ASoundKeepsItsPlaceAsItRingsOutAndAWaitingOneTakesTheNewPlace) {
  HeadlessAudio h;
  auto* s = h.NewSource();
  s->SetPan(-1);
  s->SetClip(Constant(4800, 0.5f));
  s->Play();
  h.Run(2);
  int64_t playing = h.audio->LiveFrames();
  // A new clip while the first one sounds: the first rings out where it began.
  s->SetPan(1);
  s->SetClip(Constant(4800, 0.25f));
  h.Run(3);
  EXPECT_GT(h.Left(playing + 600), 0.7f);
  EXPECT_NEAR(h.Right(playing + 600), 0.0f, 1e-6);

  // Scheduled, then moved before it starts: it sounds at its new place.
  double at = h.audio->Time() + 0.2;
  s->PlayScheduled(at);
  s->SetPan(-1);
  h.Run(20);
  int64_t start = static_cast<int64_t>(std::llround(at * 48000));
  EXPECT_NEAR(h.Left(start + 100), 0.25 * std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(h.Right(start + 100), 0.0f, 1e-6);

  // One-shots play at their source's place.
  s->Stop();
  h.Run(2);
  s->SetPan(1);
  int64_t shot = h.audio->LiveFrames();
  s->PlayOneShot(Constant(4800, 0.5f));
  h.Run(12);
  ASSERT_GE(h.rendered(), shot + 9600);
  double left = 0, right = 0;
  for (int64_t k = shot; k < shot + 9600; ++k) left += std::fabs(h.Left(k)), right += std::fabs(h.Right(k));
  EXPECT_GT(right, 100.0);
  EXPECT_LT(left, 1e-9 * right);
}

TEST(AudioPan, StereoClipsAreBalancedSideBySide) {
  HeadlessAudio h;
  auto* s = h.NewSource();
  s->SetPan(0.5f);
  s->SetClip(Constant(48000, 0.4f, 2, 0.2f));
  s->Play();
  h.Run(3);
  int64_t f = h.FirstSound() + 100;
  PanGains g = ConstantPowerPan(0.5f);
  EXPECT_NEAR(h.Left(f), 0.4f * g.left, 1e-6);
  EXPECT_NEAR(h.Right(f), 0.2f * g.right, 1e-6);
}
