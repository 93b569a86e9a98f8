#pragma once
// How a window's frame loop waits between frames, and what its frames measured.
//
// Two ways to pace:
//  - Fixed: one frame every 1/rate s on a schedule that does not drift, by sleeping.
//    The phone platforms draw so, at Time::targetFrameRate (30), and so do window runs
//    that count frames (--frames, --screenshot-at, --input), whose frame numbers mean
//    thirtieths of a second.
//  - Display: the desktop window draws at the display's rate. With VSync the present
//    itself waits for the display's refresh; the pacer only holds the loop to at most
//    `rate` frames a second by sleeping, so that a display that does not wait (VSync
//    off, or a server with no refresh of its own) never spins at thousands of frames a
//    second. With VSync on, that cap lies a quarter above the refresh rate, where it
//    never delays a frame the display paces.
// A Fixed loop keeps its average: a frame that ran late starts the next at once, and a
// loop that fell more than a frame behind starts its schedule again instead of racing
// to catch up. A Display loop keeps its frames even: none starts sooner than 1/rate s
// after the one before, and one that ran long is not made up by a short one.
//
// The game's rules do not care which: game time advances by each frame's real length
// (Engine::Frame), and the rules are timed in seconds and beats (docs/architecture.md
// lists the few that count frames). The pacer reads no clock itself: the loop hands it
// the wall time, so it is a plain function of what it is told.
#include <string>

namespace eng {

class FramePacer {
 public:
  enum class Mode { Fixed, Display };

  // What the window wants and what the display offers.
  struct Wish {
    bool countsFrames = false;  // a phone platform, or a run whose frames are counted
    int targetFrameRate = 30;   // the rate of a Fixed loop
    bool vsync = true;          // wait for the display's refresh (Display only)
    int frameCap = 0;           // at most this many frames a second; 0: the display's rate
    int displayHz = 0;          // the display's refresh rate; 0 when it tells none
  };
  // The pacing for a wish: Fixed at the target rate when frames count; otherwise
  // Display, capped at `frameCap` when given, else at the display's rate (60 when it
  // tells none), a quarter higher with VSync.
  static FramePacer For(const Wish& wish);

  FramePacer(Mode mode, double framesPerSecond, bool vsync);

  Mode mode() const { return mode_; }
  double rate() const { return rate_; }  // frames a second at most
  bool vsync() const { return vsync_; }  // whether the present waits for the display
  // One line for the log: how the loop is paced.
  std::string Describe(int displayHz) const;

  // A Fixed loop follows its target rate as the game sets it (0 or less: 30).
  void SetRate(double framesPerSecond);
  // The loop starts at wall time `now` (seconds).
  void Start(double now);
  // A frame has just been shown at wall time `now`: the seconds to sleep before the
  // next one starts (0 for at once).
  double Wait(double now);

 private:
  Mode mode_;
  double rate_;
  bool vsync_;
  double nextDue_ = 0;  // Fixed: when the next frame is due; Display: when the last began
};

}  // namespace eng
