#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace eng {

void Biquad::Set(BiquadKind kind, double cutoffHz, double q, double sampleRate) {
  double f = std::clamp(cutoffHz, 1.0, 0.49 * sampleRate);
  q = std::clamp(q, 0.05, 40.0);
  double w = 2 * std::numbers::pi * f / sampleRate;
  double cw = std::cos(w), sw = std::sin(w);
  double alpha = sw / (2 * q);
  double b0, b1, b2;
  switch (kind) {
    case BiquadKind::LowPass:
      b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
      break;
    case BiquadKind::HighPass:
      b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
      break;
    default:  // band-pass with a peak gain of 1
      b0 = alpha; b1 = 0; b2 = -alpha;
      break;
  }
  double a0 = 1 + alpha;
  b0_ = static_cast<float>(b0 / a0);
  b1_ = static_cast<float>(b1 / a0);
  b2_ = static_cast<float>(b2 / a0);
  a1_ = static_cast<float>(-2 * cw / a0);
  a2_ = static_cast<float>((1 - alpha) / a0);
}

double Biquad::Response(double hz, double sampleRate) const {
  std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * hz / sampleRate);
  std::complex<double> z2 = z1 * z1;
  std::complex<double> num = double(b0_) + double(b1_) * z1 + double(b2_) * z2;
  std::complex<double> den = 1.0 + double(a1_) * z1 + double(a2_) * z2;
  return std::abs(num / den);
}

}  // namespace eng
