// The one seeded random source: ranges are half open, uniform and repeatable.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"

namespace {

TEST(Helpers, RandomRangeIsHalfOpenUniformAndSeeded) {
  eng::Random r(42), again(42);
  std::map<int, int> hist;
  for (int i = 0; i < 80000; ++i) {
    int v = r.Range(0, 8);
    ASSERT_EQ(v, again.Range(0, 8));
    hist[v]++;
  }
  ASSERT_EQ(hist.size(), 8u);
  EXPECT_EQ(hist.begin()->first, 0);
  EXPECT_EQ(hist.rbegin()->first, 7);
  for (auto& [v, n] : hist) EXPECT_NEAR(n, 10000, 500) << v;
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(-3, -2), -3);
}

}  // namespace
