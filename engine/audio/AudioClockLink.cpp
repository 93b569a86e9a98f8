/*
 * Estimates audio time minus unscaled game time and uses it to map game moments. Observe stores
 * the clocks that AudioTimeOf reads and refines the offset; Anchor applies what is still pending.
 */
#include "engine/audio/AudioClockLink.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClockLink::AudioClockLink() = default;
AudioClockLink::AudioClockLink(const Settings& settings) : settings_(settings) {}

void AudioClockLink::Observe(double scaledNow, double unscaledNow, double audioNow, double dt) {
  scaledNow_ = scaledNow;
  unscaledNow_ = unscaledNow;
  if (!observed_) {
    offset_ = audioNow - unscaledNow;
    average_ = 0;
    observed_ = true;
    return;
  }
  bool settled = settled_ >= settings_.settling;
  // Applied before the error is measured, so drift already learnt does not show up as error.
  if (settled) offset_ += rate_ * std::max(0.0, dt);  // the drift learnt so far
  double error = audioNow - (unscaledNow + offset_);
  if (std::fabs(error) > settings_.jumpLimit) {
    offset_ += error;
    average_ = 0;
    correcting_ = false;
    ++jumps_;
    return;
  }
  if (!settled) {
    settled_ += std::max(0.0, dt);
    offset_ += error * std::clamp(dt / 0.25, 0.0, 1.0);
    return;
  }
  double alpha = std::clamp(dt / std::max(1e-6, settings_.averaging), 0.0, 1.0);
  average_ += (error - average_) * alpha;
  // Correction starts above the deadband and ends below a quarter of it, 2 ms and 0.5 ms by
  // default, so it does not flicker on and off.
  if (!correcting_ && std::fabs(average_) > settings_.deadband) correcting_ = true;
  if (correcting_) {
    double limit = settings_.maxSlew * std::max(0.0, dt);
    double step = std::clamp(average_, -limit, limit);
    offset_ += step;
    // The step is already in the offset; leaving it in the average would correct it twice.
    average_ -= step;
    // Corrections that keep going one way are drift: learn it, so that it is followed
    // without correcting (and beyond the correction's speed limit).
    if (settings_.driftLearning > 0)
      rate_ = std::clamp(rate_ + step / settings_.driftLearning, -settings_.maxDrift, settings_.maxDrift);
    if (std::fabs(average_) < settings_.deadband / 4) correcting_ = false;
  }
}

double AudioClockLink::AudioTimeOf(double gameMoment) const {
  if (!observed_) return gameMoment;
  // With scaled 10, unscaled 12 and offset 0.5, moment 10.1 maps to 12.6.
  return gameMoment + (unscaledNow_ - scaledNow_) + offset_;
}

void AudioClockLink::Anchor() {
  offset_ += average_;
  average_ = 0;
  correcting_ = false;
}

}  // namespace eng
