/*
 * Derives, in double precision, the float gains that Biquad::Process applies to each sample.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

void Biquad::Set(BiquadKind kind, double cutoffHz, double q, double sampleRate) {
  // tan grows without bound towards half the sample rate, so the cut-off stops short of it.
  double f = std::clamp(cutoffHz, 1.0, 0.49 * sampleRate);
  q = std::clamp(q, 0.05, 40.0);
  double g = std::tan(std::numbers::pi * f / sampleRate);
  double k = 1 / q;
  double a1 = 1 / (1 + g * (g + k));
  kind_ = kind;
  k_ = static_cast<float>(k);
  a1_ = static_cast<float>(a1);
  a2_ = static_cast<float>(g * a1);
  a3_ = static_cast<float>(g * g * a1);
}

}  // namespace eng
