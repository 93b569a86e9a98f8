/*
 * Collects requests to change scene and carries them out at one point, EndOfFrame. Load and
 * ReloadActive only store a build index in pending_, so the last valid request of a frame wins,
 * while LoadAsync stores a shared AsyncLoad that EndOfFrame advances. Both routes finish in
 * LoadNow, which tears down the old objects and builds the new scene. A background load that
 * activates goes first and drops a pending_ set before it.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

int Scenes::Add(SceneDefinition def) {
  defs_.push_back(std::move(def));
  return static_cast<int>(defs_.size()) - 1;
}

int Scenes::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < defs_.size(); ++i)
    if (defs_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Scenes::Load(const std::string& name) {
  int i = IndexOf(name);
  if (i < 0) {
    Log::Error("Scene '" + name + "' is not in the build");
    return;
  }
  pending_ = i;
}

void Scenes::Load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= Count()) {
    Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  pending_ = buildIndex;
}

void Scenes::ReloadActive() {
  if (active_ >= 0) pending_ = active_;
}

std::string Scenes::activeName() const { return active_ >= 0 ? defs_[static_cast<size_t>(active_)].name : ""; }

void Scenes::LoadNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= Count()) return;
  // Cleared before the teardown and build, so a Load requested from inside either is kept for the
  // next EndOfFrame.
  pending_ = -1;
  engine_.DestroyAllExceptSurvivors();
  active_ = buildIndex;
  ++loads_;
  ConstructionScope scope(engine_);
  defs_[static_cast<size_t>(buildIndex)].build(engine_);
}

std::shared_ptr<AsyncLoad> Scenes::LoadAsync(const std::string& name) {
  int i = IndexOf(name);
  if (i < 0) {
    Log::Error("Scene '" + name + "' is not in the build");
    return nullptr;
  }
  async_ = std::make_shared<AsyncLoad>();
  async_->scene_ = name;
  return async_;
}

std::shared_ptr<AsyncLoad> Scenes::LoadAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= Count()) {
    Log::Error("No scene at build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return LoadAsync(defs_[static_cast<size_t>(buildIndex)].name);
}

void Scenes::EndOfFrame() {
  if (async_ && !async_->done_) {
    int idx = IndexOf(async_->scene_);
    auto& steps = defs_[static_cast<size_t>(idx)].preparation;
    if (async_->stepsDone_ < steps.size()) {
      steps[async_->stepsDone_](engine_);
      ++async_->stepsDone_;
    }
    // With four steps, progress reads 0.225 after the first and 0.9 after the last; an empty list
    // goes straight to 0.9 without a division by zero.
    async_->progress_ =
        steps.empty() ? 0.9f : 0.9f * static_cast<float>(async_->stepsDone_) / static_cast<float>(steps.size());
    if (async_->stepsDone_ >= steps.size() && async_->allowSceneActivation) {
      // async_ is released before LoadNow so that a LoadAsync begun by the new scene's build stays
      // registered; the local pointer keeps this load alive for its last updates.
      auto load = async_;
      async_.reset();
      LoadNow(idx);
      load->progress_ = 1.0f;
      load->done_ = true;
      return;
    }
  }
  if (pending_ >= 0) LoadNow(pending_);
}

}  // namespace eng
