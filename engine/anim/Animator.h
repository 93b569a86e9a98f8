#pragma once
// Runs an animation state machine (AnimatorController) on its object: the game's code
// sends triggers, sets booleans and the playback speed, plays a state by name and reads
// the current state's name; the clips do the rest.
//
// Timing: the animator steps once per frame in its LateUpdate, after Update, delayed
// calls and sequences, so a trigger set by any of those in a frame takes effect in that
// frame's drawing. One step: advance the current state's time by deltaTime × speed ×
// the state's speed (unscaled time with useUnscaledTime, for panels that move while the
// game is paused), apply the state's clip at that time (so a state that just ended shows
// its last frame), then take at most one transition (see AnimatorController) and, when
// one is taken, apply the new state's first frame. The controller's default state is entered on the first
// step (or when the controller is replaced), showing its first frame. Play(state)
// switches at once (currentStateName changes now); the state's time starts at
// `normalizedTime` and moves on from there in the next step.
// Setting a trigger or boolean that the controller does not declare, or playing an
// unknown state, writes a warning to the log and changes nothing.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace eng {

class Animator : public Behaviour {
 public:
  ControllerPtr controller;
  float speed = 1;
  bool useUnscaledTime = false;
  // Called with an AnimEvent's name when playback passes it.
  std::function<void(const std::string&)> onEvent;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void Play(const std::string& state, float normalizedTime = 0);

  // Empty before the first step.
  const std::string& currentStateName() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  // Elapsed time of the current state over its clip's duration.
  float normalizedTime() const;
  float stateTime() const { return stateTime_; }

  // One step of `dt` seconds (LateUpdate calls it with the frame time; tests may call it).
  void Step(float dt);
  void LateUpdate() override;

 private:
  const AnimState* CurrentState() const;
  void Enter(const std::string& state, float normalizedTime);
  bool TryTransition();
  void Apply();
  void FireEvents(float from, float to);

  ControllerPtr entered_;  // controller whose default state was entered
  std::string current_;
  float stateTime_ = 0;
  std::unordered_map<std::string, bool> triggers_;
  std::unordered_map<std::string, bool> bools_;
};

}  // namespace eng
