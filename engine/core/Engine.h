#pragma once
// The engine: one explicit context that owns the scene objects, the game clock, the
// scheduler, the trigger volumes, the scenes and the random source, and points at the
// platform services (drawing, input, audio, storage, network, platform identity,
// advertising). Components reach it through Behaviour::engine().
//
// One frame (Engine::Frame), in this order:
//  1. begin-frame hooks (services: input polling, network completions, ...)
//  2. the clock advances: deltaTime = min(real dt, maximumDeltaTime) × timeScale
//  3. pending Start calls
//  4. fixed steps: while fixedTime + fixedDeltaTime ≤ time, one step = FixedUpdate of
//     every component, then trigger volumes (Physics::Step), then sequences waiting for
//     the next fixed step
//  5. pending Start calls (for objects made during the fixed steps), then Update
//  6. delayed calls and timers (Scheduler::RunTimers)
//  7. sequences (Scheduler::RunSequences)
//  8. LateUpdate
//  9. end-frame hooks (services: audio clock, ...)
// 10. deferred destroys, then a requested scene load
// Drawing happens after Frame returns and only reads the scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace eng {

// Platform services, each an interface with a real and a headless backend.
class Renderer;
class Input;
class Audio;
class KeyValueStore;
class HttpClient;
class Platform;
class Ads;
class Assets;
class UiSystem;

struct Services {
  Renderer* render = nullptr;
  Input* input = nullptr;
  Audio* audio = nullptr;
  KeyValueStore* store = nullptr;
  HttpClient* http = nullptr;
  Platform* platform = nullptr;
  Ads* ads = nullptr;
  Assets* assets = nullptr;
  UiSystem* ui = nullptr;
};

// A template is a builder function: it makes an object (with children and components)
// under `parent` and returns its root. Instantiating it runs the builder inside one
// construction, so Awake runs after the whole copy exists.
using Template = std::function<GameObject*(Engine&, GameObject* parent)>;

class Engine {
 public:
  explicit Engine(uint64_t seed = 0x5eed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time time;
  Random random;
  Scheduler scheduler{*this};
  Physics physics{*this};
  Scenes scenes{*this};
  Services services;

  // Objects
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
  GameObject* Instantiate(const Template& tpl, GameObject* parent, const Vec3& worldPosition);
  // Deferred to the end of the frame. Destroying an object destroys its children.
  void Destroy(GameObject* obj);
  void Destroy(Behaviour* component);
  // Immediate removal, for teardown and scene loads; never during a component's callback
  // on the same object.
  void DestroyImmediate(GameObject* obj);
  const std::vector<GameObject*>& roots() const { return rootView_; }
  GameObject* FindRoot(std::string_view name) const;
  // First object with the tag, searching every root depth-first (active objects only).
  GameObject* FindWithTag(std::string_view tag) const;
  size_t ObjectCount() const { return objectCount_; }
  // A number that changes whenever the scene's shape does: an object made, destroyed or
  // moved in the hierarchy, switched on or off in it, a component added or removed. An
  // equal number (no two engines ever share one) means the same objects in the same
  // order with the same components, so a drawer can keep what it gathered from them.
  uint64_t structureVersion() const { return structureVersion_; }
  // Components attached and not yet destroyed.
  size_t ComponentCount() const;

  // Construction: Awake calls are held until the outermost scope closes.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }

  // Runs one frame of `realDelta` seconds (see the order above).
  void Frame(double realDelta);
  bool inFrame() const { return inFrame_; }

  // Application focus gained or lost: OnApplicationFocus on every active component.
  void SendApplicationFocus(bool hasFocus);

  // Hooks for services (run even while the time scale is 0).
  int AddBeginFrameHook(std::function<void(Engine&)> fn);
  int AddEndFrameHook(std::function<void(Engine&)> fn);
  void RemoveHook(int id);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Used by Scenes
  void DestroyAllExceptSurvivors();

 private:
  friend class GameObject;
  friend class Behaviour;
  void OnComponentAttached(Behaviour* c);
  void AwakeComponent(Behaviour* c);
  void FlushAwakes();
  void RunStarts();
  void FlushDestroys();
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Behaviour* c);
  void EndComponent(Behaviour* c);
  void ActivationChanged(GameObject* obj);
  void UpdateEnabledState(Behaviour* c);
  template <class Fn>
  void ForEachLive(Fn&& fn);
  void CompactComponents();
  void RebuildRootView();
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
  void AdoptRoot(std::unique_ptr<GameObject> obj);
  void NoteStructureChange();

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> rootView_;
  std::vector<Behaviour*> components_;  // creation order; nullptr once destroyed
  std::vector<Ref<Behaviour>> pendingAwake_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Behaviour>> destroyComponents_;
  struct Hook {
    int id;
    std::function<void(Engine&)> fn;
  };
  std::vector<Hook> beginHooks_, endHooks_;
  int nextHook_ = 1;
  int constructionDepth_ = 0;
  size_t nextOrder_ = 1;
  size_t objectCount_ = 0;
  bool inFrame_ = false;
  bool updatePhaseBegun_ = false;
  bool quitRequested_ = false;
  bool componentsDirty_ = false;
  uint64_t structureVersion_;
};

// Holds Awake calls of everything made in its lifetime until it ends.
class ConstructionScope {
 public:
  explicit ConstructionScope(Engine& e) : e_(e) { e_.BeginConstruction(); }
  ~ConstructionScope() { e_.EndConstruction(); }
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;

 private:
  Engine& e_;
};

}  // namespace eng
