#pragma once
// A second-order filter section (low-pass, high-pass or band-pass, 12 dB per octave)
// after the well-known "audio EQ cookbook" formulas. The mixer runs one per channel on
// the whole mix; the synthesis toolkit runs one over a sound. Plain arithmetic: no
// allocation, safe on the audio thread.
namespace eng {

enum class BiquadKind { LowPass, HighPass, BandPass };

class Biquad {
 public:
  Biquad() = default;
  // Computes the coefficients; cut-off is clamped to 1 Hz..0.49 × rate, q to 0.05..40.
  void Set(BiquadKind kind, double cutoffHz, double q, double sampleRate);
  float Process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0; }
  // Clears state too small to matter, so silence never decays into denormal numbers.
  void Flush() {
    if (z1_ < 1e-15f && z1_ > -1e-15f) z1_ = 0;
    if (z2_ < 1e-15f && z2_ > -1e-15f) z2_ = 0;
  }
  // Gain of the filter at `hz` (for tests and tools).
  double Response(double hz, double sampleRate) const;

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

}  // namespace eng
