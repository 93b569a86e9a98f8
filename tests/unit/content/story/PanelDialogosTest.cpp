// The dialogue panel as the game lays it out: every scripted line, in both languages and
// with the longest name a player can type, fits the panel's text box in the pixel font on
// a phone (a 540-pixel-wide screen and a 1080-pixel one) and in a desktop window, and the portraits and voices
// are all there.
#include <gtest/gtest.h>

#include "content/story/PanelDialogos.h"
#include "engine/render/PixelFont.h"
#include "engine/ui/RectTransform.h"
#include "game/story/TextoUtf8.h"
#include "tests/helpers/StoryTestScene.h"

namespace {

class PanelDialogos : public storytest::StoryScene, public ::testing::WithParamInterface<eng::SystemLanguage> {};

TEST_P(PanelDialogos, EveryLineFitsThePanelOnAPhone) {
  Construir(GetParam());
  Frames(2);
  std::vector<std::string> claves = {"hera1",  "herc2",  "hera3",  "hera4",  "hera5",  "hera6",  "hera7",
                                     "hera8",  "deve11", "toro9",  "toro10", "hera12", "toro13", "hera14",
                                     "toro15", "hera16", "hera17", "toro18", "hera19", "hera20", "deve1",
                                     "deve2",  "tese1",  "mino1",  "mino2",  "mino3",  "pseu1",  "grim1"};
  for (int n = 0; n <= 16; ++n) claves.push_back("hade" + std::to_string(n));
  const std::string nombre = "Asterion de Cret";  // the field takes 16 characters
  eng::FixedWidthMeasurer respaldo;
  eng::PixelFontText texto(eng::PixelFont::FromAssets(assets, "fuente_"), &respaldo);
  const eng::Rect caja = dc->textoDialogo->rectTransform()->rect();
  // A 540-pixel phone, a 1080-pixel one, and the grown panel in a 1280 x 720 window.
  for (float escala : {1.0f, 2.0f, 0.75f * content::kEscalaApaisada}) {
    texto.screenScale = escala;
    for (const std::string& clave : claves) {
      std::string linea = TextoDe(clave);
      for (const char* marca : {"[name]", "[input]", "[x]"})
        linea = game::TextoUtf8::ReemplazarTodo(linea, marca, nombre);
      linea = game::TextoUtf8::ReemplazarTodo(linea, "[y]", "asterion-MINO-s");
      const auto runs =
          eng::Label::LayoutText(linea, dc->textoDialogo->layoutSettings(), {caja.width, caja.height}, texto);
      ASSERT_FALSE(runs.empty()) << clave;
      float arriba = 0, abajo = caja.height, ancho = 0;
      for (const auto& r : runs) {
        arriba = std::max(arriba, r.position.y + r.lineHeight);
        abajo = std::min(abajo, r.position.y);
        ancho = std::max(ancho, r.position.x + r.width);
      }
      EXPECT_LE(ancho, caja.width + 0.01f) << clave << " at " << escala;
      EXPECT_LE(arriba - abajo, caja.height) << clave << " at " << escala << ": " << linea;
    }
  }
}

TEST_P(PanelDialogos, HasNinePortraitsAndEveryVoice) {
  Construir(GetParam());
  ASSERT_EQ(dc->spritesRetrato.size(), 9u);
  for (const eng::Sprite* s : dc->spritesRetrato) {
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect.width, 48);
  }
  ASSERT_EQ(dc->sonidosPersonajes.size(), 9u);
  ASSERT_EQ(dc->sonidosHera.size(), 6u);
  for (const auto& v : dc->sonidosPersonajes) EXPECT_TRUE(v);
  for (const auto& v : dc->sonidosHera) EXPECT_TRUE(v);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PanelDialogos,
                         ::testing::Values(eng::SystemLanguage::English, eng::SystemLanguage::Spanish));

}  // namespace
