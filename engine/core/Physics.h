#pragma once
// Trigger volumes: axis-aligned 2D boxes that report overlap to the components of both
// objects.
//
// Every fixed step (0.02 s of game time) the engine tests every active volume against
// every other and sends, to each enabled and started Behaviour on both objects:
//  - OnTriggerEnter(other) for a pair that overlaps now and did not at the last step,
//  - OnTriggerStay(other) for a pair that overlapped then and still does,
//  - OnTriggerExit(other) for a pair that overlapped then and no longer does.
// Boxes overlap when their interiors intersect: boxes that only share an edge do not,
// so two whole tiles side by side never touch.
//
// A volume is active when the Collider is enabled, its object is active in the
// hierarchy and not being destroyed. A volume switched off (Collider disabled or object
// deactivated) while overlapping ends its pairs at the next fixed step: OnTriggerExit
// goes to the components of the other object, and also to those of the switched-off
// volume's object if that object is still active (a disabled Collider on an active
// object). A destroyed volume ends its pairs when it is destroyed (end of frame): the
// other object's components get OnTriggerExit then, while both still exist. A volume
// switched on again over another reports a fresh Enter.
//
// Pairs are reported in a stable order (by the volumes' creation order), first to the
// components of the earlier volume's object, then to the later one's. Callbacks may
// move, switch or destroy objects; the overlap set was measured before any callback.
//
// Box size and offset are in the object's local units and follow its world scale
// (absolute values); rotation is ignored, as every volume of the game is axis-aligned.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"

namespace eng {

class Engine;

class Collider : public Behaviour {
 public:
  Vec3 size = {1, 1, 0};
  Vec3 offset = {0, 0, 0};
  bool isTrigger = true;

  struct Box {
    float minX, minY, maxX, maxY;
  };
  Box WorldBox() const;
  bool ContainsPoint(const Vec3& worldPoint) const;
  uint64_t id() const { return id_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  uint64_t id_ = 0;
};

class Physics {
 public:
  explicit Physics(Engine&) {}

  // One fixed step's overlap test and callbacks.
  void Step();
  // Every active volume whose box contains the point (edges included), in creation
  // order. z is ignored. This is the ray cast from a camera through a screen point,
  // once the point is converted to the world.
  std::vector<Collider*> OverlapPointAll(const Vec3& worldPoint) const;
  Collider* OverlapPoint(const Vec3& worldPoint) const;
  size_t VolumeCount() const { return colliders_.size(); }
  size_t PairCount() const { return pairs_.size(); }

 private:
  friend class Collider;
  void Register(Collider* c);
  void Unregister(Collider* c);
  static bool Active(const Collider* c);

  struct Pair {
    Ref<Collider> a, b;
    GameObject* aObj;
    GameObject* bObj;
    Ref<GameObject> aRef, bRef;
  };
  std::vector<Collider*> colliders_;          // creation order
  std::unordered_map<uint64_t, Pair> pairs_;  // key: (idA << 32) | idB, idA < idB
  uint64_t nextId_ = 1;
};

}  // namespace eng
