// The synthesis toolkit the sound packs are written with: oscillators sound at their
// pitch, sweeps move, envelopes have their shapes, notes their frequencies, and the
// shaping operations (filters, layering, normalising, fades) do what a recipe expects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

// Rising zero crossings per second of samples [from, to) of a sound.
double CrossingRate(const Sound& s, size_t from, size_t to) {
  // Crossings are counted around the range's own mean, so a wave with a constant offset still
  // gives one per cycle. The range must not be empty, or the mean divides by zero.
  double mean = 0;
  for (size_t i = from; i < to; ++i) mean += s.samples()[i];
  mean /= double(to - from);
  int n = 0;
  // Counts only steps from below the mean to at or above it, one per cycle. A wave that begins
  // right on the mean has no earlier sample to rise from, so the count can be one short.
  for (size_t i = from + 1; i < to; ++i) n += (s.samples()[i - 1] - mean < 0) && (s.samples()[i] - mean >= 0);
  return n * double(s.sampleRate()) / double(to - from);
}

// An empty sound would give NaN here, since both the sum and the size are zero.
double Rms(const Sound& s) {
  double a = 0;
  for (float x : s.samples()) a += double(x) * x;
  return std::sqrt(a / double(s.size()));
}

}  // namespace

TEST(AudioSynth, EveryWaveSoundsAtItsPitchWithinItsLevel) {
  const Wave waves[] = {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square, Wave::Pulse25, Wave::Pulse12};
  for (Wave w : waves) {
    Sound s = Sound::Tone(w, 440, 1.0);
    EXPECT_EQ(s.size(), 48000u);
    EXPECT_NEAR(CrossingRate(s, 0, s.size()), 440, 2) << int(w);
    EXPECT_LE(s.Peak(), 1.15f) << int(w) << ": band-limited edges overshoot only a little";
    EXPECT_GE(s.Peak(), 0.9f) << int(w);
  }
  // Band-limited edges: a high square has far less energy above its band than a naive one.
  Sound square = Sound::Tone(Wave::Square, 3000, 0.5);
  // The filters change the sound they are called on, so a copy is filtered and `square` stays as
  // the reference.
  Sound filtered = square;
  filtered.HighPass(20000);
  EXPECT_LT(Rms(filtered), 0.05 * Rms(square));
}

TEST(AudioSynth, PitchSweepsAndVibratoMoveTheFrequency) {
  Sound fall = Sound::Tone(Wave::Sine, Pitch::Sweep(1000, 100, 1.0), 1.2);
  // The first 0.1 s of the fall goes from 1000 to about 794 Hz and averages near 894, so 850
  // leaves room for counting whole crossings.
  EXPECT_GT(CrossingRate(fall, 0, 4800), 850);
  // Covers 0.95 s to 1.1 s, mostly after the sweep has ended. Over 7200 samples one crossing is
  // worth 6.7 Hz, so the tolerance of 5 accepts exactly 15 crossings.
  EXPECT_NEAR(CrossingRate(fall, 45600, 52800), 100, 5) << "holds the end pitch after the sweep";
  Pitch exp = Pitch::Sweep(800, 200, 1.0);
  Pitch lin = Pitch::Sweep(800, 200, 1.0, SweepCurve::Linear);
  // The default curve moves by equal ratios, so halfway is the geometric mean, √(800 × 200) = 400.
  // The linear curve gives the plain average, 500.
  EXPECT_NEAR(exp.At(0.5), 400, 1e-9);
  EXPECT_NEAR(lin.At(0.5), 500, 1e-9);
  Pitch v = Pitch(440).Vibrato(5, 1);
  // A 5 Hz swing lasts 0.2 s and peaks after a quarter of it, at 0.05 s. One semitone up from 440
  // is about 466.2 Hz.
  EXPECT_NEAR(v.At(0.05), 440 * std::pow(2.0, 1.0 / 12), 1e-6);  // the top of the first swing
  EXPECT_NEAR(Pitch(440).Transpose(12).At(0), 880, 1e-9);
}

TEST(AudioSynth, EnvelopesHaveTheirShapes) {
  struct Case {
    const char* name;
    Envelope e;
    double t, level;
  };
  // In the first ADSR cases the release begins at 0.5 s from the sustain level 0.5 and lasts 0.2
  // s, hence 0.25 at 0.6 s. The one released in its attack has climbed to 0.5 by 0.1 s and is
  // halfway down at 0.15 s. Points may be given out of order: they are used by time, and the last
  // level holds.
  const Case cases[] = {
      {"percussive starts silent", Envelope::Percussive(0.01, 0.5), 0, 0},
      {"percussive peaks after its attack", Envelope::Percussive(0.01, 0.5), 0.01, 1},
      {"percussive is -60 dB after its decay", Envelope::Percussive(0.01, 0.5), 0.51, 0.001},
      {"exponential starts at full level", Envelope::Exponential(0.2), 0, 1},
      {"exponential halfway in dB", Envelope::Exponential(0.2), 0.1, std::sqrt(0.001)},
      {"adsr attack", Envelope::Adsr(0.1, 0.1, 0.5, 0.2, 0.5), 0.05, 0.5},
      {"adsr decay", Envelope::Adsr(0.1, 0.1, 0.5, 0.2, 0.5), 0.15, 0.75},
      {"adsr sustain", Envelope::Adsr(0.1, 0.1, 0.5, 0.2, 0.5), 0.3, 0.5},
      {"adsr release", Envelope::Adsr(0.1, 0.1, 0.5, 0.2, 0.5), 0.6, 0.25},
      {"adsr after release", Envelope::Adsr(0.1, 0.1, 0.5, 0.2, 0.5), 0.8, 0},
      {"adsr released in its attack", Envelope::Adsr(0.2, 0.1, 0.5, 0.1, 0.1), 0.15, 0.25},
      {"points between", Envelope::Points({{0.2, 1}, {0, 0}, {0.4, 0.5}}), 0.1, 0.5},
      {"points after the last", Envelope::Points({{0, 0}, {0.2, 1}, {0.4, 0.5}}), 9, 0.5},
      {"constant", Envelope(), 3, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.e(c.t), c.level, 1e-9) << c.name;
}

TEST(AudioSynth, NotesHaveTheirEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    double hz;
  };
  // Each semitone is a factor of 2^(1/12) from A4 = 440, so C4, nine below, is 440 × 2^(-9/12). A
  // sharp and the flat of the next note are the same pitch, and small letters are accepted.
  const Case cases[] = {{"A4", 440},        {"C4", 261.6255653},  {"A#4", 466.1637615}, {"Bb4", 466.1637615},
                        {"C-1", 8.1757989}, {"G9", 12543.853951}, {"e2", 82.4068892}};
  for (const auto& c : cases) EXPECT_NEAR(Pitch::NoteFrequency(c.name), c.hz, 1e-6) << c.name;
  // NoteFrequency answers 0 for a name it cannot use: a wrong letter, a missing octave, an octave
  // out of range or trailing characters.
  for (const char* bad : {"H4", "A", "A10", "", "C#", "Ab-2", "A4x"}) EXPECT_EQ(Pitch::NoteFrequency(bad), 0) << bad;
  LogCapture log;
  // Unlike NoteFrequency, Note yields a playable pitch for a bad name, so a recipe with a typo
  // still sounds and the log tells why.
  EXPECT_EQ(Pitch::Note("Q7").At(0), 440);
  EXPECT_TRUE(log.Contains("Pitch: unknown note name \"Q7\" (A4 used)"));
}

TEST(AudioSynth, ShapingOperationsDoWhatARecipeExpects) {
  Sound noise = Sound::Noise(0.5, 42);
  EXPECT_EQ(noise.samples(), Sound::Noise(0.5, 42).samples()) << "a seed renders the same every time";
  EXPECT_NE(noise.samples(), Sound::Noise(0.5, 43).samples());
  // Coloured noise comes out with its peak at 1 whatever the filtering does to its level.
  for (NoiseColor c : {NoiseColor::Pink, NoiseColor::Brown}) EXPECT_NEAR(Sound::Noise(0.5, 1, c).Peak(), 1.0, 1e-6);
  Sound dark = noise;
  dark.LowPass(500);
  EXPECT_LT(Rms(dark), 0.3 * Rms(noise));
  Sound bright = noise;
  bright.HighPass(16000);
  EXPECT_LT(Rms(bright), 0.7 * Rms(noise));

  // The order of the chain matters. The noise burst is layered at 0.35 s, past the end of the 0.3
  // s tone, and Normalize comes last so that the peak is 0.8 whatever Mix and Drive did before.
  Sound kick = Sound::Tone(Wave::Sine, Pitch::Sweep(160, 45, 0.09), 0.3)
                   .Shape(Envelope::Percussive(0.001, 0.25))
                   .Mix(Sound::Noise(0.03).HighPass(3000).Shape(Envelope::Exponential(0.03)), 0.4, 0.35)
                   .Drive(1.5)
                   .Fade(0.002, 0.01)
                   .Normalize(0.8);
  // 0.35 s of offset plus 0.03 s of noise make 0.38 s, or 18240 samples.
  EXPECT_EQ(kick.size(), size_t(0.38 * 48000)) << "layering past the end grows the sound";
  EXPECT_NEAR(kick.Peak(), 0.8, 1e-6);
  EXPECT_EQ(kick.samples().front(), 0.0f);
  EXPECT_NEAR(kick.samples().back(), 0.0f, 1e-3);
  auto clip = kick.ToClip("kick");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), kick.samples());

  Sound blip = Sound::Tone(Wave::Square, 880, 0.05).Gain(0.5);
  blip.Echo(0.1, 0.5, 2);
  // Two repeats 0.1 s apart follow a 0.05 s blip: 0.05 + 2 × 0.1 = 0.25 s.
  EXPECT_NEAR(blip.length(), 0.25, 1e-9);
  // The first repeat starts at sample 4800, well after the blip itself ended at 2400, so it is
  // heard alone. Its level is the gain 0.5 times the echo's 0.5, or 0.25 of the raw tone.
  EXPECT_FLOAT_EQ(blip.samples()[4800 + 100], 0.25f * Sound::Tone(Wave::Square, 880, 0.05).samples()[100]);
  blip.Trim(0.1);
  EXPECT_EQ(blip.size(), 4800u);
  // With a peak of zero there is nothing to scale by; the result must be zero, not NaN.
  EXPECT_EQ(Sound(0.1).Normalize().Peak(), 0.0f) << "silence stays silence";
  Sound fm = Sound::Fm(Pitch::Note("A3"), 3.5, 4, Envelope::Exponential(0.4), 0.5);
  EXPECT_NEAR(fm.Peak(), 1.0, 1e-3);
  // -6 dB is a factor of about 0.501, so a full-level sine should peak just above 0.49.
  EXPECT_GT(Sound::Tone(Wave::Sine, 440, 0.01).GainDb(-6).Peak(), 0.49);
}
