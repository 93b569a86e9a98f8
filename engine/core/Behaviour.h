#pragma once
// The base of every component: the game's managers, entities and panels, and the
// engine's own renderers, colliders and widgets.
//
// Lifecycle of a component (all on the main thread):
//  1. Awake — once, when its object is active in the hierarchy and the construction
//     that made it is complete (Engine::Instantiate, a scene build, or a
//     ConstructionScope). A component added outside any construction awakes at once.
//     A component on an inactive object awakes when the object is first activated.
//  2. OnEnable — after Awake, and whenever the component becomes enabled and active.
//  3. Start — once, before the component's first FixedUpdate or Update: at the start of
//     the next frame, or at the start of the Update phase of the frame it was made in
//     when that phase has not begun yet.
//  4. Every frame, in this order (see Engine::Frame): FixedUpdate (0, 1 or more fixed
//     steps, each followed by its trigger callbacks), Update, delayed calls and timers,
//     sequences, LateUpdate. Components run in the order they were created.
//  5. OnDisable when it stops being enabled and active; OnDestroy when destroyed.
// Callbacks other than Awake/OnEnable/OnDisable/OnDestroy are made only to components
// that are enabled, started and on an object active in the hierarchy. Trigger callbacks
// follow the same rule.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec3.h"

namespace eng {

class Engine;
class GameObject;
class Collider;

class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

  // Lifecycle hooks
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  // Delayed calls by name on the scaled game clock (see Scheduler.h).
  void Invoke(std::string name, double delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, double first, double interval, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Timed sequences (see Sequence.h).
  SequenceId StartSequence(Sequence seq, SequenceClock clock = SequenceClock::Scaled);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceId id) const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  size_t index_ = 0;  // slot in the engine's component list
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {
template <class T>
T* Behaviour::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace eng
