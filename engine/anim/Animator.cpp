/*
 * Plays a controller's states on an object: Step moves stateTime_ on, fires the events passed,
 * writes the clip's values to the target objects and then looks for a transition. The state is
 * kept by name and looked up again in each of these stages, so an event handler that calls Play
 * redirects the rest of the same step. Triggers and booleans sit in maps where a missing entry
 * reads as false. Play and TryTransition both switch state through Enter, which sets the name and
 * time but draws nothing; drawing is left to Apply.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace eng {

namespace {
void Warn(const Animator& a, const std::string& what) { Log::Warning(a.gameObject().name + ": Animator " + what); }
}  // namespace

// Null until a state is entered, without a controller, or when a replaced controller lacks the
// current name; callers must allow for it.
const AnimState* Animator::CurrentState() const {
  if (!controller || current_.empty()) return nullptr;
  return controller->FindState(current_);
}

void Animator::SetTrigger(const std::string& name) {
  if (!controller || !controller->HasTrigger(name)) return Warn(*this, "has no trigger \"" + name + "\"");
  triggers_[name] = true;
}

// Needs no check against the controller: an unknown name stores false, which reads the same as a
// missing entry.
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

bool Animator::IsTriggerSet(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (!controller || !controller->HasBool(name)) return Warn(*this, "has no boolean \"" + name + "\"");
  bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller || !controller->FindState(state)) return Warn(*this, "has no state \"" + state + "\"");
  // Marks the controller as entered; otherwise the next Step would take it for a new one and put
  // its default state over this one.
  entered_ = controller;
  Enter(state, normalizedTime);
}

void Animator::Enter(const std::string& state, float normalizedTime) {
  current_ = state;
  const AnimState* s = CurrentState();
  float dur = (s && s->clip) ? s->clip->Duration() : 0;
  // Turns the fraction into seconds: 0.5 of a 2 s clip starts at 1 s. A state without a clip
  // starts at 0.
  stateTime_ = normalizedTime * dur;
}

float Animator::normalizedTime() const {
  const AnimState* s = CurrentState();
  float dur = (s && s->clip) ? s->clip->Duration() : 0;
  // A state without a clip, or with one of zero duration, counts as ended, so an exit time of 1
  // lets it leave at once.
  return dur > 0 ? stateTime_ / dur : 1.0f;
}

bool Animator::TryTransition() {
  float nt = normalizedTime();
  // The first pass looks at the transitions from any state, the second at those from the current
  // one, so the former win whatever their place in the list.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& t : controller->transitions) {
      bool any = t.from.empty();
      if ((pass == 0) != any) continue;
      if (!any && t.from != current_) continue;
      if (any && t.to == current_ && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && nt < t.exitTime) continue;
      bool ok = true;
      for (auto& c : t.conditions) {
        if (c.kind == AnimCondition::Kind::Trigger)
          ok = ok && IsTriggerSet(c.parameter);
        else if (c.kind == AnimCondition::Kind::If)
          ok = ok && GetBool(c.parameter);
        else
          ok = ok && !GetBool(c.parameter);
      }
      if (!ok) continue;
      // The target is checked before triggers are consumed: a transition that can't be taken
      // leaves them set, and the search goes on.
      if (!controller->FindState(t.to)) {
        Warn(*this, "transition to unknown state \"" + t.to + "\"");
        continue;
      }
      // Consumes the triggers of the taken transition alone; others stay set for a later step.
      for (auto& c : t.conditions)
        if (c.kind == AnimCondition::Kind::Trigger) triggers_[c.parameter] = false;
      Enter(t.to, 0);
      return true;
    }
  }
  return false;
}

void Animator::FireEvents(float from, float to) {
  const AnimState* s = CurrentState();
  if (!s || !s->clip || !onEvent || s->clip->events.empty()) return;
  const AnimationClip& clip = *s->clip;
  float dur = clip.Duration();
  for (auto& e : clip.events) {
    if (clip.loop && dur > 0) {
      // Every loop passage of e.time in (from, to].
      double k0 = std::ceil((from - e.time) / dur + 1e-9);
      // k counts loops. With a 2 s clip, an event at 0.5 s and a step from 2.4 to 2.6, k starts at
      // ceil(0.95) = 1 and the event fires once, at 2.5. The tiny addend pushes an event lying
      // exactly on `from` to the next loop, since the step before has fired it.
      for (double k = std::max(0.0, k0); e.time + k * dur <= to; k += 1) onEvent(e.name);
    } else if (e.time > from && e.time <= to) {
      onEvent(e.name);
    } else if (from == 0 && e.time == 0 && to > 0) {
      // The interval leaves out its start, so an event at 0 needs this case; it fires in the step
      // that moves off 0, not in one of zero length.
      onEvent(e.name);
    }
  }
}

void Animator::Step(float dt) {
  if (!controller) return;
  if (entered_ != controller || current_.empty()) {
    entered_ = controller;
    std::string def = controller->defaultState;
    if (def.empty() && !controller->states.empty()) def = controller->states.front().name;
    if (def.empty() || !controller->FindState(def)) return;
    // Entering uses up the whole step: time stays at 0, no event fires and no transition is tried,
    // so the first frame gets drawn.
    Enter(def, 0);
    Apply();
    return;
  }
  const AnimState* s = CurrentState();
  float before = stateTime_;
  stateTime_ += dt * speed * (s ? s->speed : 1.0f);
  FireEvents(before, stateTime_);
  Apply();  // the state's frame at its new time (its last frame when it has just ended)
  if (TryTransition()) Apply();
}

void Animator::LateUpdate() { Step(useUnscaledTime ? engine().time.unscaledDeltaTime : engine().time.deltaTime); }

void Animator::Apply() {
  const AnimState* s = CurrentState();
  if (!s || !s->clip) return;
  const AnimationClip& clip = *s->clip;
  float dur = clip.Duration();
  float t = stateTime_;
  // Only the local time wraps. stateTime_ keeps growing, so an exit time of 2 means two full
  // loops; at 5 s a 2 s clip shows its frame at 1 s.
  if (clip.loop && dur > 0) t = std::fmod(t, dur);
  if (t < 0) t = 0;
  for (auto& track : clip.tracks) {
    // The path is looked up on each step, so a child added later is picked up; a track whose
    // target is missing is skipped.
    GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
    if (!target) continue;
    float v = track.Sample(t);
    switch (track.property) {
      case AnimProperty::PositionX: {
        // Reads the whole vector and changes one axis, which leaves the others to their own tracks
        // or to the game.
        Vec3 p = target->localPosition();
        p.x = v;
        target->SetLocalPosition(p);
      } break;
      case AnimProperty::PositionY: {
        Vec3 p = target->localPosition();
        p.y = v;
        target->SetLocalPosition(p);
      } break;
      case AnimProperty::PositionZ: {
        Vec3 p = target->localPosition();
        p.z = v;
        target->SetLocalPosition(p);
      } break;
      case AnimProperty::ScaleX: {
        Vec3 p = target->localScale();
        p.x = v;
        target->SetLocalScale(p);
      } break;
      case AnimProperty::ScaleY: {
        Vec3 p = target->localScale();
        p.y = v;
        target->SetLocalScale(p);
      } break;
      case AnimProperty::Rotation:
        target->SetLocalRotation(v);
        break;
      case AnimProperty::Active:
        if (target->activeSelf() != (v >= 0.5f)) target->SetActive(v >= 0.5f);
        break;
      case AnimProperty::Picture: {
        // Rounds to the nearest index, so 0.9999 picks picture 1; an index outside the list keeps
        // the picture now shown.
        int i = static_cast<int>(std::lround(v));
        if (i < 0 || i >= static_cast<int>(track.sprites.size())) break;
        if (auto* sr = target->GetComponent<SpriteRenderer>())
          sr->sprite = track.sprites[static_cast<size_t>(i)];
        else if (auto* im = target->GetComponent<Image>())
          im->sprite = track.sprites[static_cast<size_t>(i)];
        break;
      }
      case AnimProperty::ColorR:
      case AnimProperty::ColorG:
      case AnimProperty::ColorB:
      case AnimProperty::ColorA: {
        Color* c = nullptr;
        if (auto* sr = target->GetComponent<SpriteRenderer>())
          c = &sr->color;
        else if (auto* g = target->GetComponent<Graphic>())
          c = &g->color;
        // A CanvasGroup gets the alpha only when the target has no colour of its own to change.
        if (track.property == AnimProperty::ColorA && !c)
          if (auto* cg = target->GetComponent<CanvasGroup>()) {
            cg->alpha = v;
            break;
          }
        if (!c) break;
        if (track.property == AnimProperty::ColorR)
          c->r = v;
        else if (track.property == AnimProperty::ColorG)
          c->g = v;
        else if (track.property == AnimProperty::ColorB)
          c->b = v;
        else
          c->a = v;
        break;
      }
    }
  }
}

}  // namespace eng
