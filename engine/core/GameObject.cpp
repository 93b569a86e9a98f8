#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {
namespace {
// Exact sine and cosine for whole quarter turns, so tile grids stay on whole numbers.
void SinCos(float degrees, float& s, float& c) {
  float q = degrees / 90.0f;
  if (q == std::floor(q)) {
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
}  // namespace

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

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
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, std::move(self));
  parent_->RebuildChildView();
}

void GameObject::RebuildChildView() {
  childView_.clear();
  for (auto& c : children_) childView_.push_back(c.get());
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) return;  // no cycles
  Vec3 world = position();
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
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    newParent->RebuildChildView();
  } else {
    engine_->AdoptRoot(std::move(self));
  }
  if (keepWorldPosition) SetPosition(world);
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

Vec3 GameObject::TransformPoint(const Vec3& p) const {
  float s, c;
  SinCos(localRotation, s, c);
  Vec3 scaled = Vec3::Scale(p, localScale);
  Vec3 local{localPosition.x + c * scaled.x - s * scaled.y, localPosition.y + s * scaled.x + c * scaled.y,
             localPosition.z + scaled.z};
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 d = inParent - localPosition;
  float s, c;
  SinCos(localRotation, s, c);
  Vec3 r{c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(r.x, localScale.x), div(r.y, localScale.y), div(r.z, localScale.z)};
}

Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(const Vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float GameObject::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0.0f); }

void GameObject::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale;
  if (parent_) s = Vec3::Scale(s, parent_->lossyScale());
  return s;
}

Behaviour* GameObject::AttachComponent(std::unique_ptr<Behaviour> c) {
  Behaviour* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  engine_->OnComponentAttached(raw);
  return raw;
}

void GameObject::DontDestroyOnLoad() { root()->survives_ = true; }

bool GameObject::survivesLoads() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->survives_;
}

}  // namespace eng
