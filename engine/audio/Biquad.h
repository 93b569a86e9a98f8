#pragma once
// A second-order filter section (low-pass, high-pass or band-pass, 12 dB per octave),
// built as a trapezoidal state-variable filter: the same response as the classic
// cookbook biquads, but it stays smooth when its cut-off moves while sound runs through
// it, which the mix filters need to glide without clicks. The mixer runs one per
// channel on the whole mix; the synthesis toolkit runs one over a sound. Plain
// arithmetic: no allocation, safe on the audio thread.
namespace eng {

enum class BiquadKind { LowPass, HighPass, BandPass };

class Biquad {
 public:
  Biquad() = default;
  // Computes the coefficients (the state is kept); cut-off is clamped to
  // 1 Hz..0.49 × rate, q to 0.05..40. The band-pass peaks at a gain of 1.
  void Set(BiquadKind kind, double cutoffHz, double q, double sampleRate);
  float Process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (kind_) {
      case BiquadKind::LowPass:
        return v2;
      case BiquadKind::HighPass:
        return x - k_ * v1 - v2;
      default:
        return k_ * v1;
    }
  }
  void Reset() { ic1_ = ic2_ = 0; }
  // Clears state too small to matter, so silence never decays into denormal numbers.
  void Flush() {
    if (ic1_ < 1e-15f && ic1_ > -1e-15f) ic1_ = 0;
    if (ic2_ < 1e-15f && ic2_ > -1e-15f) ic2_ = 0;
  }

 private:
  BiquadKind kind_ = BiquadKind::LowPass;
  float k_ = 1.41421356f, a1_ = 1, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace eng
