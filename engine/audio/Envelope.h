#pragma once
// A loudness curve for authoring sounds: the level (0..1, or above for accents) at each
// moment of a sound, laid over it with Sound::Shape. Percussion mostly wants a quick
// attack and an exponential decay; tonal clips an ADSR; anything else straight lines
// through points. Times are seconds from the start of the sound.
#include <utility>
#include <vector>

namespace eng {

class Envelope {
 public:
  // Full level throughout.
  Envelope();

  // Rises linearly from 0 to 1 in `attack`, then falls exponentially: the level is 1/1000
  // (-60 dB) `decay` seconds after the peak. The shape of drums, plucks and clicks.
  static Envelope Percussive(double attack, double decay);
  // Percussive with no attack: full level at once, -60 dB after `decay` seconds.
  static Envelope Exponential(double decay);
  // Attack to 1, decay to the `sustain` level, hold it until `releaseAt` seconds from the
  // start, then release to 0 in `release` seconds (all linear). If `releaseAt` falls
  // inside the attack or decay, release starts from the level reached there.
  static Envelope Adsr(double attack, double decay, double sustain, double release, double releaseAt);
  // Straight lines through (seconds, level) points in time order; before the first
  // point the first level holds, after the last the last level.
  static Envelope Points(std::vector<std::pair<double, double>> points);

  // The level `t` seconds into the sound.
  double operator()(double t) const;

 private:
  enum class Kind { Constant, Percussive, Adsr, Points };
  Kind kind_ = Kind::Constant;
  double a_ = 0, d_ = 0, s_ = 1, r_ = 0, releaseAt_ = 0;
  std::vector<std::pair<double, double>> points_;
};

}  // namespace eng
