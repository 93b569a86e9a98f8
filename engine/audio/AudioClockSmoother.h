#pragma once
// Turns the audio clock's steps (one device buffer at a time, about 10 ms) into a smooth
// clock a window's frame loop can take its frame times from, so that game time follows
// the sound device itself. It never goes backwards, and reads in one of three ways:
//  - Device: between two device buffers it goes on with the wall clock within the buffer
//    being played, so it is never past the sound already mixed.
//  - Stalled: when the device has taken no buffer for four buffer times it goes on with
//    the wall clock alone, and so runs ahead of the mix: a device that stops (a headset
//    pulled out, a sound server that hangs) must not stop the game with it.
//  - Holding: when the device comes back behind the clock, it waits, flat, until the mix
//    has caught up; then it follows the device again.
#include <cstdint>

namespace eng {

class AudioClockSmoother {
 public:
  AudioClockSmoother(int sampleRate, int bufferFrames);

  // `frames`: frames mixed when the device took its last buffer; `mixedAt`: the wall
  // time it did (seconds); `now`: the wall time of this read. Returns seconds on the
  // audio clock.
  double Read(int64_t frames, double mixedAt, double now);

  enum class Mode { Device, Stalled, Holding };
  // How the last read was made (Device before the first).
  Mode mode() const { return mode_; }

 private:
  double rate_;
  double buffer_;
  bool started_ = false;
  Mode mode_ = Mode::Device;
  double last_ = 0, lastNow_ = 0;
};

}  // namespace eng
