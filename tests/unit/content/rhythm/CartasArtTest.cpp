// The rune cards' picture file loads whole: eight cards of one size, the hole of an
// empty slot of the same size, and a marker that frames a card.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"

namespace {

TEST(CartasArt, EveryCardTheHoleAndTheMarkerLoad) {
  eng::Assets assets(LAB_SOURCE_ASSETS);
  std::string error;
  ASSERT_TRUE(assets.LoadPictures("sprites/runes/cartas.pix", &error)) << error;
  for (const char* n : {"runa_fuego", "runa_fatuo", "runa_laser", "runa_slime", "runa_vampiro", "runa_arana",
                        "runa_pinchos", "runa_teseo", "hueco_runa"}) {
    const eng::Sprite* s = assets.GetSprite(n);
    ASSERT_NE(s, nullptr) << n;
    EXPECT_EQ(s->rect.width, 16) << n;
    EXPECT_EQ(s->rect.height, 20) << n;
  }
  const eng::Sprite* marco = assets.GetSprite("marco_beat");
  ASSERT_NE(marco, nullptr);
  EXPECT_GT(marco->rect.width, 16);
  EXPECT_GT(marco->rect.height, 20);
}

}  // namespace
