#include "engine/audio/AudioClockSmoother.h"

#include <algorithm>

namespace eng {

AudioClockSmoother::AudioClockSmoother(int sampleRate, int bufferFrames)
    : rate_(sampleRate > 0 ? sampleRate : 48000), buffer_(std::max(1, bufferFrames) / rate_) {}

double AudioClockSmoother::Read(int64_t frames, double mixedAt, double now) {
  double since = now - mixedAt;
  double t;
  if (since <= 4 * buffer_ || !started_) {
    // The buffer just mixed is being played: its start plus the time since.
    t = static_cast<double>(frames) / rate_ - buffer_ + std::clamp(since, 0.0, buffer_);
    mode_ = Mode::Device;
  } else {
    t = last_ + (now - lastNow_);  // the device has stalled: the wall clock goes on
    mode_ = Mode::Stalled;
  }
  if (started_ && t < last_) {
    t = last_;  // never back: wait for the device
    mode_ = Mode::Holding;
  }
  started_ = true;
  last_ = t;
  lastNow_ = now;
  return t;
}

}  // namespace eng
