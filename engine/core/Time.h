#pragma once
// The game clock, as read by every component during a frame.
//
// `time` is scaled game time: each frame adds min(real frame time, maximumDeltaTime) ×
// timeScale. Timers, delayed calls, sequences and fixed steps run on it, so a time
// scale of 0 freezes them while frames (input, drawing, Update) go on.
// `unscaledTime` adds the bounded real frame time whatever the scale.
#include <cstdint>

namespace eng {

struct Time {
  double time = 0;                       // scaled seconds since start
  float deltaTime = 0;                   // scaled seconds of this frame
  double unscaledTime = 0;               // real seconds since start (bounded per frame)
  float unscaledDeltaTime = 0;           // real seconds of this frame (bounded)
  float timeScale = 1;                   // 0 freezes the game clock
  float fixedDeltaTime = 0.02f;          // one fixed step of game time
  double fixedTime = 0;                  // game time of the last fixed step
  float maximumDeltaTime = 1.0f / 3.0f;  // upper bound on one frame's delta
  int targetFrameRate = 30;              // frames a second of a phone window or a counted run
  int64_t frameCount = 0;                // frames completed
  int64_t fixedStepCount = 0;            // fixed steps completed
  bool inFixedStep = false;
  // Screen-sleep time-out; NeverSleep keeps the screen awake.
  static constexpr int NeverSleep = -1;
  int sleepTimeout = 0;
};

}  // namespace eng
