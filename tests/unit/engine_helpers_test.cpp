// Shared helpers: rounding to halves, the two vector equalities, random ranges.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/ExtensionMethods.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace {

// The results are those of doubling, rounding ties to even and halving: 0.25 gives 0.5, then 0,
// while 0.75 gives 1.5, then 2, then 1. Quarters are exact in a float, so these are true ties.
TEST(Helpers, RoundToCeroConCincoRoundsHalvesToEven) {
  struct Case {
    float in, out;
  } cases[] = {{0.3f, 0.5f},  {0.25f, 0.0f},  {0.75f, 1.0f}, {1.25f, 1.0f}, {-0.75f, -1.0f},
               {1.75f, 2.0f}, {-0.25f, 0.0f}, {2.6f, 2.5f},  {7.0f, 7.0f},  {0.74f, 0.5f}};
  for (auto c : cases) EXPECT_EQ(eng::ExtensionMethods::RoundToCeroConCinco(c.in), c.out) << c.in;
}

TEST(Helpers, VectorEqualityHasItsBoundaryAtTenToTheMinusFiveAndExactEqualityHasNone) {
  eng::Vec3 a{3, 4, 0};
  EXPECT_TRUE(a == eng::Vec3(3.000009f, 4, 0));    // 9e-6 apart
  EXPECT_FALSE(a == eng::Vec3(3.0000115f, 4, 0));  // past 1e-5
  EXPECT_FALSE(a.ExactlyEqual(eng::Vec3(3.000009f, 4, 0)));
  EXPECT_TRUE(a.ExactlyEqual(eng::Vec3(3, 4, 0)));
  EXPECT_FALSE(a == eng::Vec3(3, 4, 1));
}

TEST(Helpers, GetAllChildPosListsDirectChildrenOnly) {
  eng::Engine e;
  auto* p = e.CreateObject("Spawnpoints");
  p->localPosition = {1, 1, 0};
  auto* c1 = e.CreateObject("s1", p);
  c1->localPosition = {2, 0, 0};
  auto* c2 = e.CreateObject("s2", p);
  c2->localPosition = {0, 3, 0};
  e.CreateObject("deep", c1)->localPosition = {9, 9, 0};
  // Positions come back in world space and in order of creation: (1, 1) + (2, 0) gives (3, 1). The
  // grandchild is left out.
  auto pos = eng::ExtensionMethods::GetAllChildPos(p);
  ASSERT_EQ(pos.size(), 2u);
  EXPECT_TRUE(pos[0].ExactlyEqual({3, 1, 0}));
  EXPECT_TRUE(pos[1].ExactlyEqual({1, 4, 0}));
  EXPECT_TRUE(eng::ExtensionMethods::GetAllChildPos(nullptr).empty());
}

TEST(Helpers, RandomRangeIsHalfOpenUniformAndSeeded) {
  eng::Random r(42), again(42);
  std::map<int, int> hist;
  for (int i = 0; i < 80000; ++i) {
    int v = r.Range(0, 8);
    // Both generators must draw once per turn, or they fall out of step.
    ASSERT_EQ(v, again.Range(0, 8));
    hist[v]++;
  }
  ASSERT_EQ(hist.size(), 8u);
  EXPECT_EQ(hist.begin()->first, 0);
  EXPECT_EQ(hist.rbegin()->first, 7);
  // 80000 draws over 8 values average 10000 each; 500 is more than five standard deviations.
  for (auto& [v, n] : hist) EXPECT_NEAR(n, 10000, 500) << v;
  // An empty range gives its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(Helpers, ClampLerpPingPong) {
  EXPECT_EQ(eng::Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(eng::Mathf::Lerp(2, 4, 0.25f), 2.5f);
  // The fraction is clamped to 1; unclamped this would be 8.
  EXPECT_FLOAT_EQ(eng::Mathf::Lerp(2, 4, 3), 4);
  // Past the length it runs back, 2 - 1.5 = 0.5, and from 2 on it rises again.
  EXPECT_FLOAT_EQ(eng::Mathf::PingPong(1.5f, 1), 0.5f);
  EXPECT_FLOAT_EQ(eng::Mathf::PingPong(2.25f, 1), 0.25f);
}

}  // namespace
