#include "engine/platform/FrameClock.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double kPull = 0.1;    // the share of the gap closed at each read
constexpr double kLearn = 0.01;  // how fast the speed follows the gap (per frame of gap)
constexpr double kJump = 0.1;    // a gap of more seconds than this is not smoothed
}  // namespace

double FrameClock::Read(double wall, double followed) {
  if (!started_) {
    started_ = true;
    time_ = followed;
    lastWall_ = wall;
    return time_;
  }
  const double step = std::max(0.0, wall - lastWall_);
  lastWall_ = wall;
  const double predicted = time_ + step * speed_;
  const double gap = followed - predicted;
  double t;
  if (gap > kJump) {
    t = followed;
  } else if (gap < -kJump) {
    t = time_;  // the followed clock is far behind: hold
  } else {
    t = predicted + kPull * gap;
    if (step > 0) speed_ = std::clamp(speed_ + kLearn * gap / step, 0.25, 4.0);
  }
  time_ = std::max(time_, t);
  return time_;
}

}  // namespace eng
