#pragma once
// Ties moments of the game clock to times of the audio clock, so that a sound meant for
// a game moment (the moment a beat fell due) is scheduled on the exact audio time of it,
// however late the frame that handles the beat runs.
//
// The link follows the offset between the game's unscaled clock and the audio clock.
// Each frame it is shown a pair (unscaled game time, audio clock) taken at the start of
// the frame. A device's clock moves in steps of its buffer (about 10 ms), so single
// pairs jitter; the link averages them (time constant `averaging`) and moves its offset
// towards the average only when it is off by more than `deadband`, at no more than
// `maxSlew` seconds per second. Between two reads the mapping therefore changes by
// microseconds at most, so a beat grid stays a grid. A jump beyond `jumpLimit` (the
// device stalled, or a frame so long the game clock lost time) is taken at once. In
// the first `settling` seconds (a device that is still starting up) the offset simply
// follows the pairs with a quarter-second smoothing. Corrections that keep going the
// same way are a device whose clock runs at another speed than the system's: the link
// learns that drift (time constant `driftLearning`) and follows it without correcting,
// up to `maxDrift`.
//
// Scaled moments: AudioTimeOf(g) takes g on the scaled game clock and assumes the time
// scale was 1 between g and the current frame (the rhythm only runs at scale 1).
#include <cstdint>

namespace eng {

class AudioClockLink {
 public:
  struct Settings {
    double averaging = 2.0;    // seconds
    double deadband = 0.002;   // seconds
    double maxSlew = 0.004;    // seconds of correction per second
    double jumpLimit = 0.120;  // seconds
    double settling = 2.0;     // seconds
    double driftLearning = 8;  // seconds
    double maxDrift = 0.05;    // seconds per second
  };

  AudioClockLink();
  explicit AudioClockLink(const Settings& settings);

  // One observation per frame: the game clocks of this frame (scaled and unscaled) and
  // the audio clock read at its start. `dt` is the unscaled frame time.
  void Observe(double scaledNow, double unscaledNow, double audioNow, double dt);

  // The audio-clock time of scaled game moment `gameMoment` (see above). Before the
  // first observation it returns `gameMoment` itself.
  double AudioTimeOf(double gameMoment) const;

  // Takes the whole pending correction at once: used when the rhythm (re)starts and
  // nothing already scheduled depends on the old mapping.
  void Anchor();

  bool observed() const { return observed_; }
  // Current offset, audio clock minus unscaled game clock.
  double offset() const { return offset_; }
  // Averaged error still to be corrected (observed minus predicted audio time).
  double pendingError() const { return average_; }
  int64_t jumps() const { return jumps_; }
  // Drift learnt: the device's clock gains this many seconds per second of game time.
  double drift() const { return rate_; }

 private:
  Settings settings_;
  bool observed_ = false;
  double offset_ = 0;
  double average_ = 0;
  double scaledNow_ = 0, unscaledNow_ = 0;
  int64_t jumps_ = 0;
  bool correcting_ = false;
  double settled_ = 0;  // seconds observed so far
  double rate_ = 0;
};

}  // namespace eng
