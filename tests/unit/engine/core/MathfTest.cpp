// Small numeric helpers: clamping, blending and bouncing.
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"

namespace {

TEST(Helpers, ClampLerpPingPong) {
  EXPECT_EQ(eng::Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(eng::Mathf::Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(eng::Mathf::Lerp(2, 4, 3), 4);
  EXPECT_FLOAT_EQ(eng::Mathf::PingPong(1.5f, 1), 0.5f);
  EXPECT_FLOAT_EQ(eng::Mathf::PingPong(2.25f, 1), 0.25f);
}

}  // namespace
