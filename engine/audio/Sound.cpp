/*
 * Renders and reshapes mono sample buffers offline. Generators fill a new buffer sample by sample
 * from a pitch curve or a seeded noise source; the shaping methods then rework that buffer in
 * place, so their order in a chain matters. Times in seconds become sample counts through
 * FramesOf, while oscillators keep their phase in cycles from 0 to 1. ToClip hands the result over
 * as a one-channel clip.
 */
#include "engine/audio/Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Biquad.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

constexpr double kLongest = 600;  // seconds: nothing a sound pack needs is longer

size_t FramesOf(double seconds, int rate) {
  // Written as a negated test so that NaN also gives 0 frames, as zero and negative lengths do.
  if (!(seconds > 0)) return 0;
  if (seconds > kLongest) {
    Log::Error("Sound: " + std::to_string(seconds) + " s is longer than a sound can be; " +
               std::to_string(int(kLongest)) + " s used");
    seconds = kLongest;
  }
  return static_cast<size_t>(std::llround(seconds * rate));
}

// Polynomial band-limited step: removes most of the aliasing of a hard edge at phase 0.
double Blep(double t, double dt) {
  if (dt <= 0) return 0;
  // dt is the phase covered by one sample, so only the samples next to the edge are changed. Just
  // after it the correction climbs from -1 to 0; just before it, from 0 to 1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A pulse has two edges: it rises at phase 0 and falls at duty. Shifting the phase by 1 - duty
// brings the fall to 0, so the same step correction serves for both, with opposite signs.
double Pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  v += Blep(phase, dt);
  double shifted = phase + 1 - duty;
  shifted -= std::floor(shifted);
  v -= Blep(shifted, dt);
  // centre on zero and scale to a peak of 1
  double mean = 2 * duty - 1;
  // With duty 0.25 the mean is -0.5, so the levels 1 and -1 become 1 and -1/3, which average to
  // zero over a cycle.
  return (v - mean) / (1 + std::fabs(mean));
}

double Oscillate(Wave wave, double phase, double dt) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * phase);
    case Wave::Triangle:
      if (phase < 0.25) return 4 * phase;
      if (phase < 0.75) return 2 - 4 * phase;
      return 4 * phase - 4;
    case Wave::Saw:
      // The ramp drops from 1 to -1 where the phase wraps, a falling edge, so the correction is
      // subtracted.
      return 2 * phase - 1 - Blep(phase, dt);
    case Wave::Square:
      return Pulse(phase, dt, 0.5);
    case Wave::Pulse25:
      return Pulse(phase, dt, 0.25);
    case Wave::Pulse12:
      return Pulse(phase, dt, 0.125);
  }
  return 0;
}

// A xorshift generator. A state of 0 would stay 0 for ever, so seed 0 is replaced by a fixed
// non-zero value.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  double White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ / 4294967295.0) * 2 - 1;
  }

 private:
  uint32_t state_;
};

}  // namespace

Sound::Sound(double seconds, int sampleRate)
    : samples_(FramesOf(seconds, sampleRate > 0 ? sampleRate : kDefaultRate), 0.0f),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

Sound::Sound(std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

Sound Sound::Silence(double seconds, int sampleRate) { return Sound(seconds, sampleRate); }

Sound Sound::Tone(Wave wave, const Pitch& pitch, double seconds, int sampleRate) {
  Sound s(seconds, sampleRate);
  double rate = s.sampleRate_;
  double phase = 0;
  for (size_t i = 0; i < s.samples_.size(); ++i) {
    double f = std::max(0.0, pitch.At(i / rate));
    double dt = std::min(0.5, f / rate);
    s.samples_[i] = static_cast<float>(Oscillate(wave, phase, dt));
    // Phase is summed step by step rather than computed as frequency times time, so the wave stays
    // continuous while the pitch moves. Wrapping it keeps it in the range Oscillate expects.
    phase += f / rate;
    phase -= std::floor(phase);
  }
  return s;
}

Sound Sound::Noise(double seconds, uint32_t seed, NoiseColor color, int sampleRate) {
  Sound s(seconds, sampleRate);
  NoiseSource rng(seed);
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, brown = 0;
  for (auto& x : s.samples_) {
    double w = rng.White();
    double v = w;
    if (color == NoiseColor::Pink) {
      b0 = 0.99886 * b0 + w * 0.0555179;
      b1 = 0.99332 * b1 + w * 0.0750759;
      b2 = 0.96900 * b2 + w * 0.1538520;
      b3 = 0.86650 * b3 + w * 0.3104856;
      b4 = 0.55000 * b4 + w * 0.5329522;
      b5 = -0.7616 * b5 - w * 0.0168980;
      // b6 is read before it is updated, so it adds a share of the previous sample's white noise.
      v = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
      b6 = w * 0.115926;
    } else if (color == NoiseColor::Brown) {
      brown = (brown + 0.02 * w) / 1.02;
      v = brown;
    }
    x = static_cast<float>(v);
  }
  // The filtered colours do not peak at 1 by themselves, so the finished buffer is scaled. The
  // scale depends on the whole buffer, and so on its length and seed.
  if (color != NoiseColor::White) s.Normalize(1.0);
  return s;
}

Sound Sound::Fm(const Pitch& pitch, double ratio, double index, const Envelope& indexEnvelope, double seconds,
                int sampleRate) {
  Sound s(seconds, sampleRate);
  double rate = s.sampleRate_;
  // Carrier and modulator keep separate phases, each wrapped by itself, so a ratio that is not a
  // whole number causes no jump when the carrier wraps.
  double pc = 0, pm = 0;
  for (size_t i = 0; i < s.samples_.size(); ++i) {
    double t = i / rate;
    double f = std::max(0.0, pitch.At(t));
    s.samples_[i] = static_cast<float>(std::sin(kTau * pc + index * indexEnvelope(t) * std::sin(kTau * pm)));
    pc += f / rate;
    pc -= std::floor(pc);
    pm += f * ratio / rate;
    pm -= std::floor(pm);
  }
  return s;
}

Sound& Sound::Shape(const Envelope& envelope) {
  double rate = sampleRate_;
  for (size_t i = 0; i < samples_.size(); ++i) samples_[i] *= static_cast<float>(envelope(i / rate));
  return *this;
}

Sound& Sound::Gain(double factor) {
  for (auto& x : samples_) x *= static_cast<float>(factor);
  return *this;
}

Sound& Sound::GainDb(double decibels) { return Gain(std::pow(10.0, decibels / 20.0)); }

namespace {
void Filter(std::vector<float>& samples, BiquadKind kind, double hz, double q, int rate) {
  // Each call starts a new filter with no memory of earlier calls, so filtering twice in a chain
  // applies two independent passes.
  Biquad f;
  f.Set(kind, hz, q, rate);
  for (auto& x : samples) x = f.Process(x);
}
}  // namespace

Sound& Sound::LowPass(double cutoffHz, double q) {
  Filter(samples_, BiquadKind::LowPass, cutoffHz, q, sampleRate_);
  return *this;
}

Sound& Sound::HighPass(double cutoffHz, double q) {
  Filter(samples_, BiquadKind::HighPass, cutoffHz, q, sampleRate_);
  return *this;
}

Sound& Sound::BandPass(double centreHz, double q) {
  Filter(samples_, BiquadKind::BandPass, centreHz, q, sampleRate_);
  return *this;
}

Sound& Sound::Drive(double drive) {
  if (!(drive > 0)) return *this;
  // Dividing by tanh(drive) keeps a sample at 1 or -1 where it was, while quieter samples are
  // raised.
  double norm = std::tanh(drive);
  for (auto& x : samples_) x = static_cast<float>(std::tanh(drive * x) / norm);
  return *this;
}

Sound& Sound::Mix(const Sound& other, double gain, double atSeconds) {
  if (other.sampleRate_ != sampleRate_) {
    Log::Error("Sound::Mix: a sound at " + std::to_string(other.sampleRate_) + " Hz cannot be layered on one at " +
               std::to_string(sampleRate_) + " Hz; nothing was added");
    return *this;
  }
  size_t at = FramesOf(atSeconds, sampleRate_);
  // Only ever grows the buffer; new room is filled with zeros so the sum below can treat old and
  // new samples alike.
  if (at + other.samples_.size() > samples_.size()) samples_.resize(at + other.samples_.size(), 0.0f);
  for (size_t i = 0; i < other.samples_.size(); ++i) samples_[at + i] += static_cast<float>(gain * other.samples_[i]);
  return *this;
}

Sound& Sound::Append(const Sound& other) { return Mix(other, 1.0, length()); }

Sound& Sound::Echo(double delaySeconds, double feedback, int repeats) {
  if (!(delaySeconds > 0) || repeats <= 0) return *this;
  // Each repeat is taken from this copy, not from the sound that already holds echoes, so g alone
  // sets its level: feedback 0.5 gives 0.5, 0.25, 0.125.
  Sound dry = *this;
  double g = 1;
  for (int r = 1; r <= repeats; ++r) {
    g *= feedback;
    Mix(dry, g, delaySeconds * r);
  }
  return *this;
}

Sound& Sound::Trim(double seconds) {
  samples_.resize(FramesOf(seconds, sampleRate_), 0.0f);
  return *this;
}

float Sound::Peak() const {
  float p = 0;
  for (float x : samples_) p = std::max(p, std::fabs(x));
  return p;
}

Sound& Sound::Normalize(double peak) {
  float p = Peak();
  // Silence has a peak of 0 and is skipped, which avoids dividing by it.
  if (p > 0) Gain(peak / p);
  return *this;
}

Sound& Sound::Fade(double inSeconds, double outSeconds) {
  size_t n = samples_.size();
  // A fade longer than the sound is cut to its length. Each ramp starts at 0, so the first and
  // last samples become silent; where fades overlap, both factors apply.
  size_t fin = std::min(n, FramesOf(inSeconds, sampleRate_));
  size_t fout = std::min(n, FramesOf(outSeconds, sampleRate_));
  for (size_t i = 0; i < fin; ++i) samples_[i] *= static_cast<float>(i) / fin;
  for (size_t i = 0; i < fout; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / fout;
  return *this;
}

AudioClipRef Sound::ToClip(std::string name) const {
  return AudioClip::Make(std::move(name), 1, sampleRate_, samples_);
}

}  // namespace eng
