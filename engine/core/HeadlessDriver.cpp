/*
 * Both run loops go through One(), which steps the engine once, and stop early when a quit is
 * requested.
 */
#include "engine/core/HeadlessDriver.h"

#include <cmath>

namespace eng {

void HeadlessDriver::One() {
  if (beforeFrame) beforeFrame(frames_);
  engine_.Frame(frameTime_);
  ++frames_;
}

void HeadlessDriver::RunFrames(int64_t n) {
  for (int64_t i = 0; i < n && !engine_.quitRequested(); ++i) One();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames && !engine_.quitRequested(); ++i) {
    One();
    if (condition()) return true;
  }
  return false;
}

// Rounds to the nearest whole frame: 0.04 s at 1/30 s is 1.2 frames, so one runs.
void HeadlessDriver::RunSeconds(double seconds) { RunFrames(static_cast<int64_t>(std::llround(seconds / frameTime_))); }

}  // namespace eng
