// The game's shared helpers: rounding to halves, and the positions of a group's children.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/ExtensionMethods.h"

namespace {

// Ties show the method: the value is doubled, rounded to the nearest whole number with halves
// going to the even one, then halved. So 0.25 becomes 0.5, then 0, while 0.75 becomes 1.5, then 2,
// and ends as 1.
TEST(Helpers, RoundToCeroConCincoRoundsHalvesToEven) {
  struct Case {
    float in, out;
  } cases[] = {{0.3f, 0.5f},  {0.25f, 0.0f},  {0.75f, 1.0f}, {1.25f, 1.0f}, {-0.75f, -1.0f},
               {1.75f, 2.0f}, {-0.25f, 0.0f}, {2.6f, 2.5f},  {7.0f, 7.0f},  {0.74f, 0.5f}};
  for (auto c : cases) EXPECT_EQ(game::ExtensionMethods::RoundToCeroConCinco(c.in), c.out) << c.in;
}

TEST(Helpers, GetAllChildPosListsDirectChildrenOnly) {
  eng::Engine e;
  auto* p = e.CreateObject("Spawnpoints");
  p->SetLocalPosition({1, 1, 0});
  auto* c1 = e.CreateObject("s1", p);
  c1->SetLocalPosition({2, 0, 0});
  auto* c2 = e.CreateObject("s2", p);
  c2->SetLocalPosition({0, 3, 0});
  e.CreateObject("deep", c1)->SetLocalPosition({9, 9, 0});
  auto pos = game::ExtensionMethods::GetAllChildPos(p);
  // The parent stands at (1, 1, 0), so the child's local (2, 0, 0) comes out as world (3, 1, 0).
  // The grandchild under s1 adds no third entry.
  ASSERT_EQ(pos.size(), 2u);
  EXPECT_TRUE(pos[0].ExactlyEqual({3, 1, 0}));
  EXPECT_TRUE(pos[1].ExactlyEqual({1, 4, 0}));
  EXPECT_TRUE(game::ExtensionMethods::GetAllChildPos(nullptr).empty());
}

}  // namespace
