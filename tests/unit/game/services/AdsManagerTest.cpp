// The advertising stand-in on the real game scene speaks the game's language: its panel
// and strip show the language sheet's words for the device's language.
#include <gtest/gtest.h>

#include "engine/ads/LocalAdsPanel.h"
#include "engine/ui/Label.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

TEST(AdsManager, TheStandInPanelShowsTheSheetsWordsInTheDevicesLanguage) {
  const struct {
    eng::SystemLanguage idioma;
    const char *titulo, *saltar, *cuenta;
  } casos[] = {
      {eng::SystemLanguage::English, "Advertisement", "Skip", "Reward in 5 s"},
      {eng::SystemLanguage::Spanish, "Anuncio", "Saltar", "Recompensa en 5 s"},
  };
  for (const auto& c : casos) {
    GameSceneFixture w;
    w.platform.language = c.idioma;
    w.Load(game::SalaActual::Sala_2);
    w.Seconds(1.2);
    ASSERT_TRUE(w.ads.IsRewardedReady());
    w.ads.ShowRewarded();
    w.Frames(1);
    auto* vista = dynamic_cast<eng::LocalAdsPanel*>(w.ads.view());
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->title()->text, c.titulo);
    EXPECT_EQ(vista->skipText()->text, c.saltar);
    EXPECT_EQ(vista->countdown()->text, c.cuenta);
    EXPECT_EQ(w.ads.texts().banner, w.Texto("Anuncio_Banner"));
  }
}

}  // namespace
