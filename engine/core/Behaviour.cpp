/*
 * Passes a component's requests on to the engine and its scheduler, reached through the game
 * object it sits on. gameObject_ is still null while a component is being constructed, so these
 * calls belong in Awake or later.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace eng {

Engine& Behaviour::engine() const { return gameObject_->engine(); }

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // The flag changes before the engine is told, so isActiveAndEnabled already gives the new answer
  // during that call.
  enabled_ = on;
  engine().UpdateEnabledState(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Behaviour::Invoke(std::string name, double delay, std::function<void()> fn) {
  engine().scheduler.Invoke(this, std::move(name), delay, std::move(fn));
}
void Behaviour::InvokeRepeating(std::string name, double first, double interval, std::function<void()> fn) {
  engine().scheduler.InvokeRepeating(this, std::move(name), first, interval, std::move(fn));
}
void Behaviour::CancelInvoke(std::string_view name) { engine().scheduler.CancelInvoke(this, name); }
void Behaviour::CancelInvoke() { engine().scheduler.CancelInvoke(this); }
bool Behaviour::IsInvoking(std::string_view name) const { return engine().scheduler.IsInvoking(this, name); }

SequenceId Behaviour::StartSequence(Sequence seq, SequenceClock clock) {
  return engine().scheduler.Start(this, std::move(seq), clock);
}
// Goes by id alone, while StopAllSequences passes this component as the owner.
void Behaviour::StopSequence(SequenceId id) { engine().scheduler.Stop(id); }
void Behaviour::StopAllSequences() { engine().scheduler.StopAll(this); }
bool Behaviour::IsSequenceRunning(SequenceId id) const { return engine().scheduler.IsRunning(id); }

}  // namespace eng
