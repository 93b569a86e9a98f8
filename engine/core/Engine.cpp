/*
 * Carries components from attachment to destruction and runs the frame that calls them. Attaching
 * puts a component in components_, AwakeComponent wakes it and queues it for Start, and RunStarts
 * makes it eligible for the per-frame passes. Destroy only marks and queues; the flushes near the
 * end of Frame do the removal. Callbacks may add or end components in the middle of a pass, so the
 * passes go by index, and an ended component leaves a null slot that CompactComponents closes up
 * later.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Keeps an exception thrown by one component's callback from ending the pass for the others: it is
// logged with the object's name and the callback's, and the caller carries on.
template <class Fn>
void Guarded(Behaviour* c, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Write(LogKind::Exception, c->gameObject().name + ": " + what + ": " + e.what());
  } catch (...) {
    Log::Write(LogKind::Exception, c->gameObject().name + ": " + what + ": unknown exception");
  }
}
}  // namespace

namespace {
// Shared by every engine, so two engines never hand out the same structure version.
uint64_t NextStructureVersion() {
  // Relaxed order is enough, since the numbers only have to be unique and order no other memory.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

Engine::Engine(uint64_t seed) : random(seed), structureVersion_(NextStructureVersion()) {}

void Engine::NoteStructureChange() { structureVersion_ = NextStructureVersion(); }

// Takes the newest root first and looks at roots_ again each time, so a root created by an
// OnDestroy is torn down too. The scheduler and the other members still exist here, because
// members are destroyed after this body.
Engine::~Engine() {
  // Tear down every object, survivors included, with their callbacks.
  while (!roots_.empty()) DestroyNow(roots_.back().get());
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  ++objectCount_;
  if (parent) {
    raw->parent_ = parent;
    // The new object has no components yet, so the flag is copied directly and no activation
    // callbacks are needed.
    raw->activeInHierarchy_ = parent->activeInHierarchy();
    parent->children_.push_back(std::move(obj));
    parent->RebuildChildView();
  } else {
    AdoptRoot(std::move(obj));
  }
  return raw;
}

GameObject* Engine::Instantiate(const Template& tpl, GameObject* parent) {
  ConstructionScope scope(*this);
  return tpl(*this, parent);
}

GameObject* Engine::Instantiate(const Template& tpl, GameObject* parent, const Vec3& worldPosition) {
  ConstructionScope scope(*this);
  GameObject* g = tpl(*this, parent);
  // The position is set while the scope is still open, so the held Awake calls already see it. A
  // builder may return null.
  if (g) g->SetPosition(worldPosition);
  return g;
}

// Hands over ownership of a root, or returns null when the object is not one. The caller must keep
// the result, or the object dies with it.
std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  auto self = std::move(*it);
  roots_.erase(it);
  RebuildRootView();
  return self;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> obj) {
  obj->parent_ = nullptr;
  roots_.push_back(std::move(obj));
  RebuildRootView();
}

// rootView_ mirrors roots_ as plain pointers for roots(), so each change to roots_ must end here
// or readers would see freed or absent objects.
void Engine::RebuildRootView() {
  NoteStructureChange();
  rootView_.clear();
  for (auto& r : roots_) rootView_.push_back(r.get());
}

GameObject* Engine::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name == name) return r.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  // The stack is filled in reverse, so the first root, and later the first child, is popped first.
  std::vector<GameObject*> stack(rootView_.rbegin(), rootView_.rend());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Skipping an inactive object skips everything under it, which is inactive in the hierarchy as
    // well.
    if (!g->activeInHierarchy()) continue;
    if (g->tag == tag) return g;
    for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Engine::Destroy(GameObject* obj) {
  // The mark keeps a second call from queueing the object again. Until the flush it stays in the
  // hierarchy and its components still get callbacks.
  if (!obj || obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  NoteStructureChange();
  destroyObjects_.emplace_back(obj);
}

void Engine::Destroy(Behaviour* c) {
  if (!c || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  destroyComponents_.emplace_back(c);
}

void Engine::DestroyImmediate(GameObject* obj) {
  if (obj) DestroyNow(obj);
}

void Engine::OnComponentAttached(Behaviour* c) {
  NoteStructureChange();
  // index_ is the component's slot in components_. EndComponent clears that slot without a search,
  // so the two must stay in step.
  c->index_ = components_.size();
  components_.push_back(c);
  // On an inactive object the component waits, and ActivationChanged wakes it when the object
  // first becomes active.
  if (!c->gameObject().activeInHierarchy()) return;
  if (constructing())
    pendingAwake_.emplace_back(c);
  else
    AwakeComponent(c);
}

void Engine::AwakeComponent(Behaviour* c) {
  if (c->awoken_ || c->destroyed_ || !c->gameObject().activeInHierarchy()) return;
  // Set before the callback, so switching the object off and on inside Awake cannot start a second
  // Awake.
  c->awoken_ = true;
  Guarded(c, "Awake", [&] { c->Awake(); });
  if (c->destroyed_) return;
  UpdateEnabledState(c);
  pendingStart_.emplace_back(c);
}

void Engine::EndConstruction() {
  if (constructionDepth_ > 0 && --constructionDepth_ == 0) FlushAwakes();
}

// Awake can close a construction scope of its own, which runs this function again inside the loop.
// The inner run skips what is already awoken, wakes the rest and clears the list, and the outer
// loop then finds it empty and stops.
void Engine::FlushAwakes() {
  // Awake calls may construct more objects; those join the end of the list.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Behaviour* c = pendingAwake_[i].get();
    if (c) AwakeComponent(c);
  }
  pendingAwake_.clear();
}

// enabledState_ holds what the component was last told. Callbacks run only when the wanted state
// differs from it, so OnEnable and OnDisable alternate and repeated calls do nothing.
void Engine::UpdateEnabledState(Behaviour* c) {
  bool should = c->awoken_ && !c->destroyed_ && c->enabled_ && c->gameObject().activeInHierarchy();
  if (should == c->enabledState_) return;
  c->enabledState_ = should;
  if (should)
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
  else
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::ActivationChanged(GameObject* obj) {
  NoteStructureChange();
  bool active = obj->activeInHierarchy();
  // Index loop: callbacks may add components to this object.
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Behaviour* c = obj->components_[i].get();
    if (c->destroyed_) continue;
    if (active) {
      if (!c->awoken_) {
        if (constructing())
          pendingAwake_.emplace_back(c);
        else
          AwakeComponent(c);
      } else {
        UpdateEnabledState(c);
      }
    } else {
      UpdateEnabledState(c);
      scheduler.StopAll(c);
    }
  }
}

// Start runs once, and only for enabled components. A disabled one is carried over in keep and
// tried again on the next call. Components awoken by a Start join the end of the list and are
// started in this same pass.
void Engine::RunStarts() {
  std::vector<Ref<Behaviour>> keep;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* c = pendingStart_[i].get();
    if (!c || c->started_ || c->destroyed_) continue;
    if (!c->enabledState_) {
      keep.push_back(pendingStart_[i]);
      continue;
    }
    c->started_ = true;
    Guarded(c, "Start", [&] { c->Start(); });
  }
  pendingStart_ = std::move(keep);
}

template <class Fn>
void Engine::ForEachLive(Fn&& fn) {
  // The size is read again each time because callbacks can attach components. Those have not
  // started yet, so they are passed over: one added during Update gets its first Update next
  // frame.
  for (size_t i = 0; i < components_.size(); ++i) {
    Behaviour* c = components_[i];
    if (!c || !c->started_ || !c->enabledState_) continue;
    fn(c);
  }
}

void Engine::Frame(double realDelta) {
  inFrame_ = true;
  updatePhaseBegun_ = false;
  for (size_t i = 0; i < beginHooks_.size(); ++i) beginHooks_[i].fn(*this);

  // The upper limit bounds how many fixed steps one slow frame can cause. A negative delta counts
  // as 0.
  double dt = std::clamp(realDelta, 0.0, static_cast<double>(time.maximumDeltaTime));
  time.unscaledDeltaTime = static_cast<float>(dt);
  time.unscaledTime += dt;
  double scaled = dt * static_cast<double>(time.timeScale);
  time.time += scaled;
  time.deltaTime = static_cast<float>(scaled);

  RunStarts();

  const double fixedDt = static_cast<double>(time.fixedDeltaTime);
  if (fixedDt > 0) {
    // Leftover time carries over. With a fixed step of 0.02 and clocks that begin equal, a frame
    // of 0.05 runs two steps and leaves 0.01 for the next. The 1e-9 keeps rounding in the sums
    // from delaying a step that is just due.
    while (time.fixedTime + fixedDt <= time.time + 1e-9) {
      time.fixedTime += fixedDt;
      time.inFixedStep = true;
      float frameDelta = time.deltaTime;
      // During a step deltaTime reads as the fixed step, so code shared by FixedUpdate and Update
      // can use the same field. The frame's value is put back below.
      time.deltaTime = time.fixedDeltaTime;
      ForEachLive([](Behaviour* c) { Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
      physics.Step();
      ++time.fixedStepCount;
      time.inFixedStep = false;
      scheduler.AfterFixedStep();
      time.deltaTime = frameDelta;
      RunStarts();
    }
  }

  RunStarts();
  updatePhaseBegun_ = true;
  ForEachLive([](Behaviour* c) { Guarded(c, "Update", [&] { c->Update(); }); });
  scheduler.RunTimers();
  scheduler.RunSequences();
  ForEachLive([](Behaviour* c) { Guarded(c, "LateUpdate", [&] { c->LateUpdate(); }); });

  for (size_t i = 0; i < endHooks_.size(); ++i) endHooks_[i].fn(*this);

  FlushDestroys();
  scenes.EndOfFrame();
  // Flushes again for whatever was queued while the scenes did their end-of-frame work.
  FlushDestroys();
  CompactComponents();
  ++time.frameCount;
  inFrame_ = false;
}

void Engine::FlushDestroys() {
  // OnDestroy may queue more, so this repeats until both lists are empty. An entry already freed
  // along with its parent gives null from its Ref and is skipped.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& r : objs)
      if (GameObject* g = r.get()) DestroyNow(g);
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& r : comps)
      if (Behaviour* c = r.get()) DestroyComponentNow(c);
  }
}

// The end of a component: OnDisable if it was live, OnDestroy, its calls and sequences
// cancelled, its slot in the frame's list cleared.
void Engine::EndComponent(Behaviour* c) {
  if (c->enabledState_) {
    c->enabledState_ = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
  }
  // Set before OnDestroy, so destroying the component again from inside that callback does
  // nothing.
  c->destroyed_ = true;
  Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  scheduler.OnBehaviourDestroyed(c);
  // The slot is cleared, not erased, because a pass over components_ may be running and erasing
  // would shift the components after it.
  components_[c->index_] = nullptr;
  componentsDirty_ = true;
}

void Engine::DestroyComponentNow(Behaviour* c) {
  if (c->destroyed_) return;
  EndComponent(c);
  auto& v = c->gameObject().components_;
  auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
  if (it != v.end()) v.erase(it);
  NoteStructureChange();
}

void Engine::DestroyNow(GameObject* obj) {
  NoteStructureChange();
  // Callbacks for the whole subtree first, while every object still exists.
  std::vector<GameObject*> tree{obj};
  // The list grows as it is read, so parents come before their children.
  for (size_t i = 0; i < tree.size(); ++i)
    for (GameObject* ch : tree[i]->childView_) tree.push_back(ch);
  for (GameObject* g : tree) {
    g->pendingDestroy_ = true;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Behaviour* c = g->components_[i].get();
      if (!c->destroyed_) EndComponent(c);
    }
  }
  objectCount_ -= tree.size();
  // Detach and free: destructors mark every Ref missing.
  if (GameObject* p = obj->parent_) {
    auto& v = p->children_;
    auto it = std::find_if(v.begin(), v.end(), [obj](auto& q) { return q.get() == obj; });
    // Held in a local so that the object is freed at the end of the block, after the parent's
    // lists have dropped it.
    std::unique_ptr<GameObject> dying = std::move(*it);
    v.erase(it);
    p->RebuildChildView();
  } else {
    std::unique_ptr<GameObject> dying = TakeRoot(obj);
  }
}

size_t Engine::ComponentCount() const {
  return static_cast<size_t>(std::count_if(components_.begin(), components_.end(), [](Behaviour* c) { return c; }));
}

// Closes the gaps and keeps the order: slots A, null, B become A, B, and B's index_ goes from 2 to
// 1. It must not run during a pass over components_, which would then miss components.
void Engine::CompactComponents() {
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (!components_[r]) continue;
    components_[w] = components_[r];
    components_[w]->index_ = w;
    ++w;
  }
  components_.resize(w);
}

void Engine::DestroyAllExceptSurvivors() {
  // Gathered first, because DestroyNow removes entries from roots_.
  std::vector<GameObject*> doomed;
  for (auto& r : roots_)
    if (!r->survives_) doomed.push_back(r.get());
  for (GameObject* g : doomed) DestroyNow(g);
  CompactComponents();
}

void Engine::SendApplicationFocus(bool hasFocus) {
  ForEachLive([hasFocus](Behaviour* c) { Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); }); });
}

int Engine::AddBeginFrameHook(std::function<void(Engine&)> fn) {
  int id = nextHook_++;
  beginHooks_.push_back({id, std::move(fn)});
  return id;
}
int Engine::AddEndFrameHook(std::function<void(Engine&)> fn) {
  // Both lists draw ids from one counter, so RemoveHook can search both with the id alone.
  int id = nextHook_++;
  endHooks_.push_back({id, std::move(fn)});
  return id;
}
void Engine::RemoveHook(int id) {
  auto pred = [id](const Hook& h) { return h.id == id; };
  beginHooks_.erase(std::remove_if(beginHooks_.begin(), beginHooks_.end(), pred), beginHooks_.end());
  endHooks_.erase(std::remove_if(endHooks_.begin(), endHooks_.end(), pred), endHooks_.end());
}

}  // namespace eng
