#pragma once
// Runs the engine's frame loop with a fixed frame time and no window: the base of the
// scenario tests and of the game's --headless mode. Deterministic for a given seed:
// every frame is exactly `frameTime` seconds long.
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"

namespace eng {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(Engine& engine, double frameTime = 1.0 / 30.0) : engine_(engine), frameTime_(frameTime) {}

  // Runs n frames; before each, `beforeFrame` (if set) gets the frame number.
  void RunFrames(int64_t n);
  // Runs frames until the condition holds (tested after each frame) or maxFrames pass.
  // Returns true when the condition held.
  bool RunUntil(const std::function<bool()>& condition, int64_t maxFrames);
  // Runs frames covering `seconds` of real time.
  void RunSeconds(double seconds);

  std::function<void(int64_t frame)> beforeFrame;
  double frameTime() const { return frameTime_; }
  int64_t framesRun() const { return frames_; }

 private:
  void One();
  Engine& engine_;
  double frameTime_;
  int64_t frames_ = 0;
};

}  // namespace eng
