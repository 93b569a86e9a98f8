#pragma once
// Scenes: named build functions, in build order.
//
// Loading a scene destroys every root object not marked to survive loads (their
// components get OnDisable and OnDestroy, their sequences and delayed calls end, every
// Ref to them turns missing) and then runs the scene's build function inside one
// construction, so all Awake calls of the new scene come after the whole scene exists,
// in creation order. Loads requested during a frame happen at its end, after LateUpdate
// and the deferred destroys; the new scene's Start calls run at the start of the next
// frame.
//
// A background load runs the scene's preparation steps (loading pictures, rendering
// sounds), one per frame, with progress = 0.9 × steps done / steps. While
// allowSceneActivation is false the load holds at 0.9 after the last step; once it is
// true the scene is activated at the end of that frame and progress reads 1.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

struct SceneDefinition {
  std::string name;
  std::function<void(Engine&)> build;
  std::vector<std::function<void(Engine&)>> preparation;  // run by background loads
};

class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class Scenes;
  std::string scene_;
  size_t stepsDone_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class Scenes {
 public:
  explicit Scenes(Engine& engine) : engine_(engine) {}

  // Scenes get build indices in the order they are added.
  int Add(SceneDefinition def);
  int Count() const { return static_cast<int>(defs_.size()); }
  int IndexOf(const std::string& name) const;

  // Loads a scene at the end of this frame (or at once with LoadNow, outside a frame).
  void Load(const std::string& name);
  void Load(int buildIndex);
  void ReloadActive();
  void LoadNow(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name);
  // The scene at this build index; nullptr (with an error line) when there is none.
  std::shared_ptr<AsyncLoad> LoadAsync(int buildIndex);

  int activeIndex() const { return active_; }
  std::string activeName() const;
  int loadsCompleted() const { return loads_; }

  // Called by the engine at the end of every frame.
  void EndOfFrame();

 private:
  Engine& engine_;
  std::vector<SceneDefinition> defs_;
  int active_ = -1;
  int pending_ = -1;
  int loads_ = 0;
  std::shared_ptr<AsyncLoad> async_;
};

}  // namespace eng
