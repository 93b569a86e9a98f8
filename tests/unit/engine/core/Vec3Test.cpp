// The two equalities of positions: within 1e-5, and exact.
#include <gtest/gtest.h>

#include "engine/core/Vec3.h"

namespace {

TEST(Helpers, VectorEqualityHasItsBoundaryAtTenToTheMinusFiveAndExactEqualityHasNone) {
  eng::Vec3 a{3, 4, 0};
  EXPECT_TRUE(a == eng::Vec3(3.000009f, 4, 0));    // 9e-6 apart
  EXPECT_FALSE(a == eng::Vec3(3.0000115f, 4, 0));  // past 1e-5
  EXPECT_FALSE(a.ExactlyEqual(eng::Vec3(3.000009f, 4, 0)));
  EXPECT_TRUE(a.ExactlyEqual(eng::Vec3(3, 4, 0)));
  EXPECT_FALSE(a == eng::Vec3(3, 4, 1));
}

}  // namespace
