// The beat grid: later ticks lie whole beat periods after the anchored one, small
// disagreements of the clocks are ignored, large ones lay a new grid.
#include <gtest/gtest.h>

#include "game/rhythm/RejillaBeats.h"

namespace {

TEST(RejillaBeats, TicksLieWholePeriodsApartAndSmallDriftIsIgnored) {
  game::RejillaBeats r;
  EXPECT_FALSE(r.anclada());
  const double T = static_cast<double>(0.15f);
  r.Anclar(10, 2.0, T);
  EXPECT_DOUBLE_EQ(r.TiempoDe(10), 2.0);
  EXPECT_DOUBLE_EQ(r.TiempoDe(1010), 2.0 + 1000 * T);
  // The clocks' own mapping wobbles by a few milliseconds: the grid holds.
  for (int64_t k = 11; k < 200; ++k) {
    double wobble = (k % 2 ? 1 : -1) * 0.004;
    EXPECT_DOUBLE_EQ(r.Seguir(k, r.TiempoDe(k) + wobble, T), 2.0 + static_cast<double>(k - 10) * T);
  }
  EXPECT_EQ(r.reanclajes(), 0);
}

TEST(RejillaBeats, FarDriftOrANewPeriodLaysANewGrid) {
  game::RejillaBeats r;
  const double T = 0.15;
  r.Anclar(0, 1.0, T);
  // 20 ms off: the grid is laid through the clocks' time.
  EXPECT_DOUBLE_EQ(r.Seguir(4, 1.0 + 4 * T + 0.020, T), 1.0 + 4 * T + 0.020);
  EXPECT_EQ(r.reanclajes(), 1);
  EXPECT_EQ(r.tickOrigen(), 4);
  EXPECT_DOUBLE_EQ(r.TiempoDe(5), 1.0 + 5 * T + 0.020);
  // Another beat period is another grid.
  EXPECT_DOUBLE_EQ(r.Seguir(6, 3.0, 0.2), 3.0);
  EXPECT_DOUBLE_EQ(r.periodo(), 0.2);
  // Dropped: the next time starts a grid of its own.
  r.Soltar();
  EXPECT_FALSE(r.anclada());
  EXPECT_DOUBLE_EQ(r.Seguir(7, 5.0, 0.2), 5.0);
  EXPECT_TRUE(r.anclada());
}

}  // namespace
