/*
 * Keeps each object's place in the hierarchy, its activity and its transform consistent as any of
 * them changes. Setters store local values and mark the world transform stale down the tree;
 * readers such as position() work it out again on demand, parents first. Hierarchy changes move
 * the owning pointer between lists, rebuild the plain pointer views and then pass activity down,
 * which brings the engine's callbacks into play.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"

namespace eng {
namespace {
// Exact sine and cosine for whole quarter turns, so tile grids stay on whole numbers.
void SinCos(float degrees, float& s, float& c) {
  float q = degrees / 90.0f;
  if (q == std::floor(q)) {
    // Reduces the turn count to 0 to 3. For -90 degrees q is -1, fmod leaves -1 and adding 4 gives
    // 3, so the sine is -1 and the cosine 0, the same as for 270.
    int k = static_cast<int>(std::fmod(q, 4.0f));
    if (k < 0) k += 4;
    static const float S[4] = {0, 1, 0, -1}, C[4] = {1, 0, -1, 0};
    s = S[k];
    c = C[k];
    return;
  }
  double r = degrees * 3.14159265358979323846 / 180.0;
  s = static_cast<float>(std::sin(r));
  c = static_cast<float>(std::cos(r));
}

// Bit for bit: -0 is not 0 here, a NaN is itself, so skipping a write of "the same"
// value never changes a result.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameVec(const Vec3& a, const Vec3& b) { return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z); }

// All objects share this counter, so a number names one computation of one object's world
// transform. It starts at 1, which leaves 0 for an object not yet worked out.
uint64_t NextWorldVersion() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Goes down the tree, parents first, and tells the engine only about objects whose combined flag
// really changed. A child switched off itself stays inactive when its parent comes back.
void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    engine_->ActivationChanged(this);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Takes the first child that matches each name and never backtracks. For "a/b" it moves to child
// a, cuts the path to "b" and looks there. An empty path gives null, and "a/" gives the same as
// "a".
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->childView_ : engine_->roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;  // roots keep creation order
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
  if (it == v.end()) return;
  auto self = std::move(*it);
  v.erase(it);
  // Clamped after the removal, so index is the final place. Moving A to 2 in A, B, C leaves B, C
  // and then gives B, C, A; an index of 9 is cut to 2 with the same result.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, std::move(self));
  parent_->RebuildChildView();
}

void GameObject::RebuildChildView() {
  engine_->NoteStructureChange();
  childView_.clear();
  for (auto& c : children_) childView_.push_back(c.get());
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) return;  // no cycles
  // Read before the move, while the old parent still defines it. Only the position can be kept;
  // rotation and scale stay as local values under the new parent.
  Vec3 world = position();
  // Owns the object between the two lists; without it, erasing the old entry would free the
  // object.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    self = std::move(*it);
    v.erase(it);
    parent_->RebuildChildView();
  } else {
    self = engine_->TakeRoot(this);
  }
  parent_ = newParent;
  MarkWorldStale();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    newParent->RebuildChildView();
  } else {
    engine_->AdoptRoot(std::move(self));
  }
  if (keepWorldPosition) SetPosition(world);
  // Comes last, so activation callbacks see the new parent and the final position.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

// An object counts as a child of itself, and a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

void GameObject::SetLocalPosition(const Vec3& p) {
  if (SameVec(p, localPosition_)) return;
  localPosition_ = p;
  MarkWorldStale();
}

void GameObject::SetLocalRotation(float degrees) {
  if (SameFloat(degrees, localRotation_)) return;
  localRotation_ = degrees;
  // Sine and cosine are kept with the angle, so transforming points needs no trigonometry. Every
  // change of localRotation_ has to refresh them.
  SinCos(degrees, sin_, cos_);
  MarkWorldStale();
}

void GameObject::SetLocalScale(const Vec3& s) {
  if (SameVec(s, localScale_)) return;
  localScale_ = s;
  MarkWorldStale();
}

void GameObject::MarkWorldStale() {
  // A stale object's children are stale already: each goes fresh only after its parent.
  if (worldStale_) return;
  worldStale_ = true;
  for (auto& c : children_) c->MarkWorldStale();
}

void GameObject::UpdateWorld() const {
  if (!worldStale_) return;
  if (parent_) {
    // The parent must be fresh before its rotation and scale are read, and this also keeps the
    // rule that a fresh object never sits under a stale one.
    parent_->UpdateWorld();
    worldPosition_ = parent_->TransformPoint(localPosition_);
    // Rotations are simply added and not wrapped, so 270 under 180 reads as 450.
    worldRotation_ = localRotation_ + parent_->worldRotation_;
    worldScale_ = Vec3::Scale(localScale_, parent_->worldScale_);
  } else {
    worldPosition_ = localPosition_;
    // Adding 0.0f turns a -0 angle into 0 and changes no other value.
    worldRotation_ = localRotation_ + 0.0f;
    worldScale_ = localScale_;
  }
  worldVersion_ = NextWorldVersion();
  worldStale_ = false;
}

uint64_t GameObject::worldVersion() const {
  // Without this a stale object would report its old number, and a reader would keep results made
  // from the old transform.
  UpdateWorld();
  return worldVersion_;
}

// Uses only local values up the chain, so it works on stale objects too. With position (5, 0),
// rotation 90 and scale 2, the point (1, 0) scales to (2, 0), turns to (0, 2) and lands at (5, 2).
Vec3 GameObject::TransformPoint(const Vec3& p) const {
  Vec3 scaled = Vec3::Scale(p, localScale_);
  Vec3 local{localPosition_.x + cos_ * scaled.x - sin_ * scaled.y, localPosition_.y + sin_ * scaled.x + cos_ * scaled.y,
             localPosition_.z + scaled.z};
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root downwards: the parent's part first, then translation,
// rotation and scale. In the example above (5, 2) becomes (0, 2), then (2, 0), then (1, 0).
Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 d = inParent - localPosition_;
  Vec3 r{cos_ * d.x + sin_ * d.y, -sin_ * d.x + cos_ * d.y, d.z};
  // An axis with zero scale cannot be undone, so it gives 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vec3 GameObject::position() const {
  UpdateWorld();
  return worldPosition_;
}

void GameObject::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float GameObject::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void GameObject::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

Vec3 GameObject::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

Behaviour* GameObject::AttachComponent(std::unique_ptr<Behaviour> c) {
  Behaviour* raw = c.get();
  // The owner is set and the component stored before the engine is told, because that call can run
  // Awake at once, and Awake may use its object or look up its components.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  engine_->OnComponentAttached(raw);
  return raw;
}

// The flag sits on the object that is the root now. If that object later moves under another
// parent, the new root's flag decides.
void GameObject::DontDestroyOnLoad() { root()->survives_ = true; }

bool GameObject::survivesLoads() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->survives_;
}

}  // namespace eng
