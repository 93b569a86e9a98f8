/*
 * Works out the sleep after each frame from a rate and one remembered time, nextDue_. For chooses
 * the mode and rate, Start sets nextDue_, and Wait moves it on. The loop therefore calls Start
 * first, then Wait once for each frame shown.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
constexpr int kUnknownDisplayHz = 60;
constexpr double kVSyncHeadroom = 1.25;
}  // namespace

FramePacer FramePacer::For(const Wish& w) {
  // Counted frames come first: they ignore both the cap and VSync.
  if (w.countsFrames) return FramePacer(Mode::Fixed, std::max(1, w.targetFrameRate), false);
  if (w.frameCap > 0) return FramePacer(Mode::Display, w.frameCap, w.vsync);
  const double hz = w.displayHz > 0 ? w.displayHz : kUnknownDisplayHz;
  // At 60 Hz with VSync the cap is 75, a period of 13.3 ms against the display's 16.7.
  return FramePacer(Mode::Display, w.vsync ? hz * kVSyncHeadroom : hz, w.vsync);
}

FramePacer::FramePacer(Mode mode, double framesPerSecond, bool vsync)
    : mode_(mode), rate_(framesPerSecond > 0 ? framesPerSecond : 30), vsync_(vsync && mode == Mode::Display) {}

std::string FramePacer::Describe(int displayHz) const {
  char text[160];
  const std::string display = displayHz > 0 ? std::to_string(displayHz) + " Hz display" : "display rate unknown";
  if (mode_ == Mode::Fixed)
    std::snprintf(text, sizeof text, "Frames: %g a second, fixed", rate_);
  else
    std::snprintf(text, sizeof text, "Frames: at the display's rate, VSync %s (%s), at most %g a second",
                  vsync_ ? "on" : "off", display.c_str(), std::round(rate_ * 10) / 10);
  return text;
}

void FramePacer::SetRate(double framesPerSecond) { rate_ = framesPerSecond > 0 ? framesPerSecond : 30; }

void FramePacer::Start(double now) { nextDue_ = now; }

double FramePacer::Wait(double now) {
  const double period = 1.0 / rate_;
  if (mode_ == Mode::Display) {
    // No frame shorter than the period; one that ran long is not made up.
    const double wait = std::max(0.0, nextDue_ + period - now);
    // At rate 100, a frame begun at 0 and shown at 0.004 waits 0.006; one shown at 0.013 waits 0,
    // and the next period counts from 0.013.
    nextDue_ = now + wait;
    return wait;
  }
  // At rate 10 with 1.0 due before, the new due time is 1.1. A call at 1.15 returns 0 but keeps
  // 1.1, so the average holds; a call at 1.25 moves it to 1.25.
  nextDue_ += period;
  if (now > nextDue_ + period) nextDue_ = now;  // far behind: no catching up
  return std::max(0.0, nextDue_ - now);
}

}  // namespace eng
