/*
 * Finds overlapping trigger boxes and tells both objects about them. Colliders join the list in
 * Awake and leave it in OnDestroy. Step() measures the active ones, sweeps along x for overlaps,
 * and compares the result with pairs_, the overlaps of the previous step, to tell enter, stay and
 * exit. It replaces pairs_ and only then runs the callbacks. Unregister ends the pairs of a
 * destroyed volume by itself, outside the step.
 */
#include "engine/core/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

Collider::Box Collider::WorldBox() const {
  const GameObject& g = gameObject();
  Vec3 s = g.lossyScale();
  Vec3 c = g.TransformPoint(offset);
  // Absolute values keep min below max on a mirrored object: size 1 at scale -2 gives a half-width
  // of 1.
  float hw = std::fabs(size.x * s.x) * 0.5f, hh = std::fabs(size.y * s.y) * 0.5f;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

bool Collider::ContainsPoint(const Vec3& p) const {
  Box b = WorldBox();
  return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY;
}

void Collider::Awake() { engine().physics.Register(this); }
void Collider::OnDestroy() { engine().physics.Unregister(this); }

namespace {
// `kind` is 0 for enter, 1 for stay and 2 for exit, as in Event::kind.
void Notify(GameObject* obj, Collider& other, int kind) {
  // Index loop: a callback may add components.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Behaviour* b = obj->components()[i].get();
    // Tested as the loop reaches each component, since an earlier callback may have switched it
    // off.
    if (!b->started() || !b->isActiveAndEnabled()) continue;
    if (kind == 0)
      b->OnTriggerEnter(other);
    else if (kind == 1)
      b->OnTriggerStay(other);
    else
      b->OnTriggerExit(other);
  }
}
}  // namespace

void Physics::Register(Collider* c) {
  // Ids start at 1, so a nonzero id means already registered, and a second call adds no duplicate.
  if (c->id_ != 0) return;
  c->id_ = nextId_++;
  colliders_.push_back(c);
}

void Physics::Unregister(Collider* c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  if (it != colliders_.end()) colliders_.erase(it);
  // A destroyed volume ends its pairs now, while both sides still exist.
  std::vector<uint64_t> keys;
  for (auto& [key, p] : pairs_)
    if (p.a.get() == c || p.b.get() == c) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    // Copied and erased before the callback, so code that runs inside it no longer finds this
    // pair. Should a callback have removed a later key already, the lookup yields an empty pair
    // whose null references skip the notice.
    Pair p = pairs_[key];
    pairs_.erase(key);
    Collider* other = p.a.get() == c ? p.b.get() : p.a.get();
    GameObject* otherObj = p.a.get() == c ? p.bRef.get() : p.aRef.get();
    if (other && otherObj && otherObj->activeInHierarchy() && !otherObj->pendingDestroy()) Notify(otherObj, *c, 2);
  }
}

bool Physics::Active(const Collider* c) {
  return c && c->IsAlive() && c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().pendingDestroy();
}

void Physics::Step() {
  struct Item {
    Collider* c;
    Collider::Box b;
  };
  std::vector<Item> items;
  items.reserve(colliders_.size());
  for (Collider* c : colliders_)
    if (Active(c)) items.push_back({c, c->WorldBox()});

  // Sort and sweep on x.
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].b.minX < items[b].b.minX; });
  std::vector<std::pair<Collider*, Collider*>> now;
  for (size_t i = 0; i < order.size(); ++i) {
    const Item& a = items[order[i]];
    for (size_t j = i + 1; j < order.size(); ++j) {
      const Item& b = items[order[j]];
      // Boxes are in order of minX, so once one starts at or past the right edge of `a`, the rest
      // do too. With `a` spanning 0 to 1 and later boxes starting at 0.5, 1 and 3, the loop stops
      // at 1, which also keeps boxes that share an edge apart.
      if (b.b.minX >= a.b.maxX) break;
      // The x test still matters for a box of zero width on the left edge of `a`, which the break
      // lets through.
      if (a.b.minY < b.b.maxY && b.b.minY < a.b.maxY && a.b.minX < b.b.maxX) {
        Collider* x = a.c;
        Collider* y = b.c;
        // Lower id first, so a pair has the same key whichever box the sweep met first.
        if (x->id_ > y->id_) std::swap(x, y);
        now.push_back({x, y});
      }
    }
  }
  // The sweep's order shifts as boxes move; sorting by id keeps the callback order independent of
  // position.
  std::sort(now.begin(), now.end(), [](auto& p, auto& q) {
    return p.first->id_ != q.first->id_ ? p.first->id_ < q.first->id_ : p.second->id_ < q.second->id_;
  });

  struct Event {
    int kind;
    Ref<Collider> a, b;
    Ref<GameObject> aObj, bObj;
  };
  std::vector<Event> events;
  std::unordered_map<uint64_t, Pair> next;
  for (auto& [x, y] : now) {
    // Ids 3 and 5 give 0x300000005. Keys are unique as long as ids fit in 32 bits.
    uint64_t key = (x->id_ << 32) | y->id_;
    bool had = pairs_.count(key) > 0;
    Pair p{Ref<Collider>(x),
           Ref<Collider>(y),
           &x->gameObject(),
           &y->gameObject(),
           Ref<GameObject>(&x->gameObject()),
           Ref<GameObject>(&y->gameObject())};
    next.emplace(key, p);
    events.push_back({had ? 1 : 0, p.a, p.b, p.aRef, p.bRef});
  }
  // Pairs that ended, in key order.
  std::vector<uint64_t> ended;
  for (auto& [key, p] : pairs_)
    if (!next.count(key)) ended.push_back(key);
  std::sort(ended.begin(), ended.end());
  // Exits are queued after the enters and stays, so a volume moving from one box to another hears
  // the new enter first.
  for (uint64_t key : ended) {
    Pair& p = pairs_[key];
    events.push_back({2, p.a, p.b, p.aRef, p.bRef});
  }
  // Done before the callbacks, so whatever they change in pairs_ applies to this step's overlaps.
  pairs_ = std::move(next);

  for (auto& ev : events) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    GameObject* ao = ev.aObj.get();
    GameObject* bo = ev.bObj.get();
    if (ev.kind == 2) {
      // The other side of a vanished volume still hears that it left; the collider
      // reference passed is the vanished one while it exists.
      if (ao && a && b && ao->activeInHierarchy()) Notify(ao, *b, 2);
      if (bo && b && a && bo->activeInHierarchy()) Notify(bo, *a, 2);
      continue;
    }
    if (!a || !b || !ao || !bo) continue;
    Notify(ao, *b, ev.kind);
    // The first side's callbacks may have ended either collider, so both references are read
    // again.
    if (ev.b.get() && ev.a.get()) Notify(bo, *a, ev.kind);
  }
}

std::vector<Collider*> Physics::OverlapPointAll(const Vec3& p) const {
  std::vector<Collider*> out;
  for (Collider* c : colliders_)
    if (Active(c) && c->ContainsPoint(p)) out.push_back(c);
  return out;
}

// Where volumes overlap, the one registered first wins.
Collider* Physics::OverlapPoint(const Vec3& p) const {
  for (Collider* c : colliders_)
    if (Active(c) && c->ContainsPoint(p)) return c;
  return nullptr;
}

}  // namespace eng
