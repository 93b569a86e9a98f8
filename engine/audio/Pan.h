#pragma once
// Where a source sits between the speakers: -1 far left, 0 centre, +1 far right.
// Constant power: left² + right² stays 2 at every place, so a sound keeps its loudness
// wherever it sits, and the centre plays at unit gain on both sides (a mono mix sounds
// as it did before anything was placed).
#include <algorithm>
#include <cmath>

namespace eng {

struct PanGains {
  float left = 1;
  float right = 1;
};

inline PanGains ConstantPowerPan(float pan) {
  if (!(pan == pan) || pan == 0.0f) return {};  // NaN and the centre: unit gain
  double p = std::clamp(static_cast<double>(pan), -1.0, 1.0);
  double angle = (p + 1.0) * 0.25 * 3.14159265358979323846;
  return {static_cast<float>(std::sqrt(2.0) * std::cos(angle)), static_cast<float>(std::sqrt(2.0) * std::sin(angle))};
}

}  // namespace eng
