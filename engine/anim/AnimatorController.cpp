/*
 * Looks up states and parameters by name and builds the state machine through chained calls.
 * OnTrigger and OnBool declare their parameter on first use, which matters because Animator
 * refuses to set an undeclared one.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace eng {

// With duplicate names the first state wins. The pointer holds until `states` changes.
const AnimState* AnimatorController::FindState(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool AnimatorController::HasTrigger(const std::string& name) const {
  return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

bool AnimatorController::HasBool(const std::string& name) const {
  return std::find(bools.begin(), bools.end(), name) != bools.end();
}

AnimatorController& AnimatorController::State(std::string name, ClipPtr clip, float speed) {
  states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::OnTrigger(std::string from, std::string trigger, std::string to) {
  // Must come before the move below, which empties the string; a trigger shared by several
  // transitions is listed once.
  if (!HasTrigger(trigger)) triggers.push_back(trigger);
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back({AnimCondition::Kind::Trigger, std::move(trigger)});
  transitions.push_back(std::move(t));
  return *this;
}

AnimatorController& AnimatorController::OnBool(std::string from, std::string boolean, bool value, std::string to) {
  if (!HasBool(boolean)) bools.push_back(boolean);
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  // The wanted value is stored as the kind: false becomes IfNot, which also holds for a boolean
  // not set yet.
  t.conditions.push_back({value ? AnimCondition::Kind::If : AnimCondition::Kind::IfNot, std::move(boolean)});
  transitions.push_back(std::move(t));
  return *this;
}

AnimatorController& AnimatorController::AfterExit(std::string from, std::string to, float exitTime) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  // With no conditions added, time alone decides: exitTime 0.5 on a 2 s clip lets the state leave
  // from 1 s on.
  t.hasExitTime = true;
  t.exitTime = exitTime;
  transitions.push_back(std::move(t));
  return *this;
}

}  // namespace eng
