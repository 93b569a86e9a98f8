#pragma once
// A scene object: a name, a tag, an active flag, a place in the hierarchy, a transform
// in the plane (position, rotation about the view axis, scale) and its components.
//
// Ownership: a parent owns its children; the engine owns the roots. Objects are made
// with Engine::CreateObject or Engine::Instantiate and ended with Engine::Destroy,
// which takes effect at the end of the frame.
//
// Transform: localPosition, localRotation (degrees about z, counter-clockwise) and
// localScale are relative to the parent. World position composes scale, then rotation,
// then translation up the chain. Rotations by whole quarter turns are exact, so tile
// positions stay whole numbers under any parent turned by 90° steps.
// The world position, rotation and scale are kept once worked out, until the object or
// one of its parents moves, turns, scales or changes parent (each setter marks the
// object and everything under it stale); worldVersion() tells a reader that keeps
// something made from them (a picture's corners) whether it is still good.
//
// Activity: activeSelf is the object's own flag; activeInHierarchy is true when the
// object and all its ancestors are active. Components of an object that is inactive in
// the hierarchy get no callbacks; becoming inactive calls OnDisable and stops their
// sequences, becoming active again calls OnEnable (and Awake the first time).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace eng {

class Engine;
class Behaviour;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return *engine_; }

  std::string name;
  std::string tag = "Untagged";
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return childView_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  // A direct child by name; "a/b" walks down one name at a time. nullptr when absent.
  // Inactive children are found too.
  GameObject* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves the object under a new parent (nullptr: a root). With keepWorldPosition the
  // world position is kept, otherwise the local one.
  void SetParent(GameObject* newParent, bool keepWorldPosition = false);
  GameObject* root();
  bool IsChildOf(const GameObject* ancestor) const;

  // Transform
  const Vec3& localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }  // degrees about z
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(const Vec3& s);
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  float rotation() const;  // world rotation in degrees
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  // A number that changes whenever the world transform does (this object's or a
  // parent's position, rotation, scale, or the parent itself): equal numbers, equal
  // world transforms.
  uint64_t worldVersion() const;

  // Components
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then children depth-first in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

  // Survive scene loads (applies to the object's root).
  void DontDestroyOnLoad();
  bool survivesLoads() const;
  bool pendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Engine;
  Behaviour* AttachComponent(std::unique_ptr<Behaviour> c);
  void RefreshActive(bool parentActive);
  // The world transform is stale here and under here.
  void MarkWorldStale();
  // Works the world transform out again when it is stale.
  void UpdateWorld() const;
  void RebuildChildView();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Engine* engine_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survives_ = false;
  bool pendingDestroy_ = false;
  GameObject* parent_ = nullptr;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  float sin_ = 0, cos_ = 1;  // of localRotation_
  // The world transform as last worked out, valid while !worldStale_ (a stale object's
  // children are stale too).
  mutable bool worldStale_ = true;
  mutable Vec3 worldPosition_;
  mutable float worldRotation_ = 0;
  mutable Vec3 worldScale_;
  mutable uint64_t worldVersion_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<GameObject*> childView_;
  std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace eng

#include "engine/core/Behaviour.h"

namespace eng {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Behaviour, T>, "components derive from eng::Behaviour");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (auto& ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (auto* t = g->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace eng
