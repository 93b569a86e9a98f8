// The whole mix: each filter attenuates a tone beyond its cut-off and passes one
// inside it, both together muffle the music, switching and retuning do not click, and
// the master volume scales everything in its steps of 0.1.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "tests/helpers/AudioFixture.h"

using namespace eng;
using namespace eng::testing;

namespace {

// One second of a sine, looped seamlessly (whole cycles per second).
AudioClipRef SineLoop(double hz, double level = 0.5) {
  return Sound::Tone(Wave::Sine, hz, 1.0).Gain(level).ToClip("sine");
}

// Plays a tone through the chosen filters and returns its level in dB against the unfiltered sine,
// whose RMS is 0.5 / √2, about 0.354. So 0 means untouched and -30 means about 3% of the
// amplitude. Each call builds its own rig, so no filter state carries over.
double FilteredLevelDb(bool highPass, bool lowPass, double hz) {
  HeadlessAudio h;
  h.audio->SetHighPassCutoff(1000);
  h.audio->SetLowPassCutoff(1000);
  h.audio->SetHighPassEnabled(highPass);
  h.audio->SetLowPassEnabled(lowPass);
  auto* s = h.NewSource();
  s->SetLoop(true);
  s->SetClip(SineLoop(hz));
  s->Play();
  h.Run(30);
  int64_t end = h.rendered();
  // Measures the last half second only, when the filters have settled. That span holds whole
  // cycles of the tones used here (75 at 150 Hz), so the RMS is not skewed by a cut cycle.
  return 20 * std::log10(h.Rms(end - 24000, end) / (0.5 / std::sqrt(2.0)));
}

// The largest jump between neighbouring left samples, which is how a click shows. It reads one
// frame beyond the last `f`, so frame `to` itself must have been rendered.
double MaxStep(const HeadlessAudio& h, int64_t from, int64_t to) {
  double m = 0;
  for (int64_t f = from; f < to; ++f) m = std::max(m, double(std::fabs(h.Left(f + 1) - h.Left(f))));
  return m;
}

}  // namespace

TEST(AudioMix, EachFilterAttenuatesBeyondItsCutoffAndPassesInside) {
  struct Case {
    const char* name;
    bool hp, lp;
    double hz;
    // The floor of -200 dB does real work: a tone that never sounded gives minus infinity and
    // fails, instead of passing as well attenuated.
    double minDb, maxDb;
  };
  const Case cases[] = {
      {"high-pass, 100 Hz is well below", true, false, 100, -200, -30},
      {"high-pass, 5 kHz passes", true, false, 5000, -1, 0.5},
      {"low-pass, 8 kHz is well above", false, true, 8000, -200, -30},
      {"low-pass, 200 Hz passes", false, true, 200, -1, 0.5},
      {"both, low tones are muffled", true, true, 150, -200, -25},
      {"both, high tones are muffled", true, true, 7000, -200, -25},
      {"neither, untouched", false, false, 8000, -0.05, 0.05},
  };
  for (const auto& c : cases) {
    double db = FilteredLevelDb(c.hp, c.lp, c.hz);
    EXPECT_GE(db, c.minDb) << c.name;
    EXPECT_LE(db, c.maxDb) << c.name;
  }
}

TEST(AudioMix, SwitchingAndRetuningTheFiltersDoNotClick) {
  // A 200 Hz sine of level 0.5 moves at most 0.013 per sample; a hard switch to the
  // filtered signal would jump by up to the whole level.
  const double smooth = 0.5 * 2 * 3.14159265 * 200 / 48000 * 1.25;
  struct Case {
    const char* name;
    // `before` sets the filters up ahead of the source, and `change` is applied in mid-tone; only
    // the second is under test.
    std::function<void(Audio&)> before, change;
  };
  const Case cases[] = {
      {"high-pass on", [](Audio& a) { a.SetHighPassCutoff(2000); }, [](Audio& a) { a.SetHighPassEnabled(true); }},
      {"high-pass off",
       [](Audio& a) {
         a.SetHighPassCutoff(2000);
         a.SetHighPassEnabled(true);
       },
       [](Audio& a) { a.SetHighPassEnabled(false); }},
      {"low-pass on", [](Audio& a) { a.SetLowPassCutoff(60); }, [](Audio& a) { a.SetLowPassEnabled(true); }},
      {"muffle on", [](Audio&) {},
       [](Audio& a) {
         a.SetHighPassEnabled(true);
         a.SetLowPassEnabled(true);
       }},
      {"low-pass cut-off falls",
       [](Audio& a) {
         a.SetLowPassCutoff(8000);
         a.SetLowPassEnabled(true);
       },
       [](Audio& a) { a.SetLowPassCutoff(150); }},
  };
  for (const auto& c : cases) {
    HeadlessAudio h;
    c.before(*h.audio);
    auto* s = h.NewSource();
    s->SetLoop(true);
    s->SetClip(SineLoop(200));
    s->Play();
    h.Run(15);
    int64_t at = h.audio->LiveFrames();
    c.change(*h.audio);
    h.Run(15);
    EXPECT_LT(MaxStep(h, at - 4800, at + 4800), smooth) << c.name;
    // Guards the check above, which silence would also pass. The window reaches back before the
    // change, so the unfiltered tone counts even when the new setting nearly removes it.
    EXPECT_GT(MaxStep(h, at - 9600, at + 9600), 0.01) << c.name << ": the tone is heard";
  }
}

TEST(AudioMix, MasterVolumeScalesTheMixInStepsOfATenth) {
  for (int step = 0; step <= 10; ++step) {
    HeadlessAudio h;
    float volume = step * 0.1f;
    h.audio->SetMasterVolume(volume);
    auto* s = h.NewSource();
    s->SetClip(ConstantClip(48000, 0.5f));
    s->Play();
    h.Run(10);
    // At step 0 nothing sounds and FirstSound gives -1, so `f` means nothing there and the branch
    // below leaves before using it.
    int64_t f = h.FirstSound() + 1000;
    if (step == 0) {
      EXPECT_EQ(h.FirstSound(), -1) << "volume 0 is silent";
      continue;
    }
    // Exact equality holds because the expected value is the same float product of level and
    // volume.
    EXPECT_EQ(h.Left(f), 0.5f * volume) << "step " << step;
    EXPECT_EQ(h.Right(f), 0.5f * volume) << "step " << step;
  }
  // A change while sounding ramps over 10 ms.
  HeadlessAudio h;
  auto* s = h.NewSource();
  s->SetClip(ConstantClip(96000, 0.5f));
  s->Play();
  h.Run(5);
  int64_t at = h.audio->LiveFrames();
  h.audio->SetMasterVolume(0.3f);
  h.Run(5);
  // Ten milliseconds are 480 frames. The step from 1 to 0.3 moves the output by 0.35, about 0.0007
  // per frame, within the 0.00104 a full-scale ramp would need. The window opens ten frames early
  // to include the join.
  EXPECT_LE(MaxStep(h, at - 10, at + 1000), 0.5 / 480 + 1e-6);
  EXPECT_EQ(h.Left(at + 480), 0.5f * 0.3f);
  LogCapture log;
  // A NaN cannot be clamped into the range, so the volume stays at 0.3 and a message is logged. A
  // plain number out of range, such as the 3.0 below, is clamped quietly to 1.
  h.audio->SetMasterVolume(std::nanf(""));
  EXPECT_EQ(h.audio->masterVolume(), 0.3f);
  EXPECT_TRUE(log.Contains("audio: a master volume that is not a number was ignored"));
  h.audio->SetMasterVolume(3.0f);
  EXPECT_EQ(h.audio->masterVolume(), 1.0f);
}

TEST(AudioMix, StopsFadeInsteadOfCutting) {
  HeadlessAudio h;
  auto* s = h.NewSource();
  s->SetClip(ConstantClip(96000, 0.9f));
  s->Play();
  h.Run(5);
  int64_t at = h.audio->LiveFrames();
  s->Stop();
  h.Run(2);
  // The bound is 0.9 spread over the 96 fade frames, about 0.0094 each; a hard cut would step by
  // the whole 0.9.
  EXPECT_LE(MaxStep(h, at - 10, at + 200), 0.9 / 96 + 1e-6);
  EXPECT_EQ(h.Left(at + 96), 0.0f);
}
