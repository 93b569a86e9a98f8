#pragma once
// Turns the audio clock's steps (one device buffer at a time, about 10 ms) into a smooth
// clock a window's frame loop can take its frame times from, so that game time follows
// the sound device itself. Between two device buffers it goes on with the wall clock,
// never past the sound already mixed and never backwards; when the device stalls (no
// buffer for four buffer times) it goes on with the wall clock alone, and it waits, flat,
// for a device that comes back behind it.
#include <cstdint>

namespace eng {

class AudioClockSmoother {
 public:
  AudioClockSmoother(int sampleRate, int bufferFrames);

  // `frames`: frames mixed when the device took its last buffer; `mixedAt`: the wall
  // time it did (seconds); `now`: the wall time of this read. Returns seconds on the
  // audio clock.
  double Read(int64_t frames, double mixedAt, double now);

 private:
  double rate_;
  double buffer_;
  bool started_ = false;
  double last_ = 0, lastNow_ = 0;
};

}  // namespace eng
