// The world transform an object keeps once worked out: every change to it or to one of
// its parents (position, rotation, scale, the parent itself) is seen, to the bit, and
// nothing else makes it be worked out again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace eng;

namespace {

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const Vec3& a, const Vec3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

// The same chain of objects built again from scratch, so nothing is kept yet: its world
// transform is what the kept one must be.
GameObject* Rebuilt(Engine& e, const GameObject* leaf) {
  std::vector<const GameObject*> chain;
  for (const GameObject* g = leaf; g; g = g->parent()) chain.insert(chain.begin(), g);
  GameObject* parent = nullptr;
  for (const GameObject* g : chain) {
    GameObject* copy = e.CreateObject(g->name + "'", parent);
    copy->SetLocalPosition(g->localPosition());
    copy->SetLocalRotation(g->localRotation());
    copy->SetLocalScale(g->localScale());
    parent = copy;
  }
  return parent;
}

struct Chain {
  Engine e;
  GameObject* room = e.CreateObject("Sala");
  GameObject* other = e.CreateObject("Otra");
  GameObject* tiles = e.CreateObject("Baldosas", room);
  GameObject* tile = e.CreateObject("Baldosa", tiles);
  GameObject* sibling = e.CreateObject("Vecina", tiles);
  Chain() {
    room->SetLocalPosition({10.3f, 5.1f, 2});
    other->SetLocalPosition({-4.7f, 0.9f, 0});
    other->SetLocalRotation(90);
    tiles->SetLocalPosition({0.25f, -1.5f, 0});
    tiles->SetLocalScale({1.5f, 0.75f, 1});
    tile->SetLocalPosition({3.1f, 0.7f, 0});
    tile->SetLocalRotation(17);
    sibling->SetLocalPosition({1, 1, 0});
  }
};

TEST(GameObjectWorld, EveryChangeUpTheChainIsSeenAndNothingElse) {
  struct Case {
    std::string what;
    std::function<void(Chain&)> change;
    bool moves;  // whether the tile's kept transform must be worked out again
  };
  const Case cases[] = {
      {"the parent moves",
       [](Chain& c) {
         c.tiles->SetLocalPosition({0.5f, 2.25f, 0});
       },
       true},
      {"the grandparent turns", [](Chain& c) { c.room->SetLocalRotation(33.5f); }, true},
      {"the grandparent scales",
       [](Chain& c) {
         c.room->SetLocalScale({2, -1, 1});
       },
       true},
      {"the tile scales",
       [](Chain& c) {
         c.tile->SetLocalScale({0.5f, 0.5f, 1});
       },
       true},
      {"the parent changes parent", [](Chain& c) { c.tiles->SetParent(c.other); }, true},
      {"the parent changes parent keeping its place", [](Chain& c) { c.tiles->SetParent(c.other, true); }, true},
      {"the tile becomes a root", [](Chain& c) { c.tile->SetParent(nullptr); }, true},
      {"the tile is put at a world place",
       [](Chain& c) {
         c.tile->SetPosition({7.7f, -3.3f, 1});
       },
       true},
      {"the tile is turned in the world", [](Chain& c) { c.tile->SetRotation(200); }, true},
      {"the zero's sign flips",
       [](Chain& c) {
         c.tiles->SetLocalPosition({0.25f, -1.5f, -0.0f});
       },
       true},
      {"a sibling moves",
       [](Chain& c) {
         c.sibling->SetLocalPosition({9, 9, 9});
       },
       false},
      {"another root turns", [](Chain& c) { c.other->SetLocalRotation(45); }, false},
      {"the grandparent is set where it is",
       [](Chain& c) {
         c.room->SetLocalPosition({10.3f, 5.1f, 2});
       },
       false},
  };
  for (const Case& k : cases) {
    Chain c;
    // Worked out (and kept) before the change.
    const Vec3 before = c.tile->position();
    const uint64_t version = c.tile->worldVersion();
    k.change(c);
    GameObject* fresh = Rebuilt(c.e, c.tile);
    EXPECT_TRUE(Same(c.tile->position(), fresh->position())) << k.what;
    EXPECT_TRUE(Same(c.tile->rotation(), fresh->rotation())) << k.what;
    EXPECT_TRUE(Same(c.tile->lossyScale(), fresh->lossyScale())) << k.what;
    EXPECT_TRUE(Same(c.tile->TransformPoint({0.3f, -0.7f, 0}), fresh->TransformPoint({0.3f, -0.7f, 0}))) << k.what;
    EXPECT_EQ(c.tile->worldVersion() != version, k.moves) << k.what;
    if (!k.moves) {
      EXPECT_TRUE(Same(c.tile->position(), before)) << k.what;
    }
  }
}

TEST(GameObjectWorld, ChildrenMadeOrMovedUnderAKeptParentFollowIt) {
  Chain c;
  (void)c.tile->position();
  GameObject* late = c.e.CreateObject("Tarde", c.tile);
  late->SetLocalPosition({1, 0, 0});
  (void)late->position();
  c.room->SetLocalPosition({0, 0, 0});  // the grandparent of a kept parent
  EXPECT_TRUE(Same(late->position(), Rebuilt(c.e, late)->position()));
  c.sibling->SetParent(late);  // under the kept child
  EXPECT_TRUE(Same(c.sibling->position(), Rebuilt(c.e, c.sibling)->position()));
}

}  // namespace
