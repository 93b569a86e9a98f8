#pragma once
// The time a window's frames are measured on: the steady steps of the wall clock, held
// to a clock that moves in coarser steps (the sound device's, which advances a buffer at
// a time and reaches the game a little early or late), so that the game's time follows
// the sound without taking up its jitter. At 60 or 144 frames a second a few
// milliseconds of jitter in one frame's length would show as a stutter in every glide.
//
// Each read advances by the wall clock's step times the followed clock's speed as
// learnt so far, then closes a tenth of the gap to the followed clock, and the gap
// nudges the learnt speed: a device that plays at another speed than the wall clock (a
// sound card's crystal, a disk driver writing faster than real time) is followed with
// no lasting lag, and the followed clock's noise reaches a frame's length divided by
// about ten. A gap over 0.1 s (a device that stalled or jumped) is closed at once when
// the followed clock is ahead; when it is behind, the time holds still until the
// followed clock catches up. The time never goes back.
namespace eng {

class FrameClock {
 public:
  // `wall`: the wall clock now; `followed`: the followed clock now (seconds each).
  // Returns the frame's time, on the followed clock's seconds.
  double Read(double wall, double followed);

 private:
  bool started_ = false;
  double time_ = 0, lastWall_ = 0;
  double speed_ = 1;  // seconds of the followed clock a second of the wall clock
};

}  // namespace eng
