#pragma once
// The state machine an Animator runs: named states (each plays one clip at a speed),
// the default state entered at start, parameters (triggers and booleans) and the
// transitions between states. Authored by content code and shared by every animator
// made from the same template.
//
// Transitions are checked once per animator step, after the state's time advanced:
// first every transition from "any state" (from = ""), then those from the current
// state, in the order they were added; the first one whose conditions all hold is
// taken. A trigger condition holds while the trigger is set and is consumed (reset)
// when its transition is taken; an unconsumed trigger stays set until it is or until
// ResetTrigger. A transition with an exit time also needs the state's normalised time
// (elapsed / clip duration, growing past 1 for a clip that does not loop) to be at least
// exitTime; with no conditions it fires on exit time alone. An "any state" transition
// never fires into the state it would leave unless canTransitionToSelf is set.
// Taking a transition starts the target state from its beginning (no blending).
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

struct AnimState {
  std::string name;
  ClipPtr clip;  // may be empty: the state holds what the object shows
  float speed = 1;
};

struct AnimCondition {
  enum class Kind { Trigger, If, IfNot };
  Kind kind = Kind::Trigger;
  std::string parameter;
};

struct AnimTransition {
  std::string from;  // "" = any state
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = false;
};

struct AnimatorController {
  std::vector<AnimState> states;
  std::string defaultState;  // empty: the first state
  std::vector<std::string> triggers;
  std::vector<std::string> bools;
  std::vector<AnimTransition> transitions;

  const AnimState* FindState(const std::string& name) const;
  bool HasTrigger(const std::string& name) const;
  bool HasBool(const std::string& name) const;

  // Builder helpers.
  AnimatorController& State(std::string name, ClipPtr clip, float speed = 1);
  // A transition taken when the trigger is set.
  AnimatorController& OnTrigger(std::string from, std::string trigger, std::string to);
  // A transition taken while the boolean has the given value.
  AnimatorController& OnBool(std::string from, std::string boolean, bool value, std::string to);
  // A transition taken when the state has played to exitTime (1 = its end).
  AnimatorController& AfterExit(std::string from, std::string to, float exitTime = 1);
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace eng
