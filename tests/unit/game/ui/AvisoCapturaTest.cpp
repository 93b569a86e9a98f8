// The notice after F12: the sheet's line with the file in it, in the player's language;
// one notice for the whole process, shown again by each screenshot; gone after three
// seconds of real time, also while the game's clock stands still.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"
#include "game/ui/AvisoCaptura.h"

namespace {

// Runs the notice on a headless engine whose language sheet holds just the two lines it needs. The
// scene fixes the device's language and installs the platform before it creates any component, so
// the language manager finds both in place. Each test then runs one frame, calls Mostrar and reads
// the label or the panel of the notice it returns. The lifetime test stops the game's clock and
// moves real time on with the driver.
struct Escena {
  eng::HeadlessPlatform device;
  eng::Engine engine;
  eng::HeadlessDriver driver{engine};
  explicit Escena(eng::SystemLanguage idioma) {
    device.language = idioma;
    engine.services.platform = &device;
    eng::ConstructionScope scope(engine);
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    auto* lang = engine.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    // Columns are split by tabs and a row ends with a bar; the file's name replaces [x], so
    // "a.png" in English reads "Screenshot saved: a.png".
    lang->languageSheetCSV =
        "ID\tEnglish\tSpanish|\n"
        "Aviso_Captura\tScreenshot saved: [x]\tCaptura guardada: [x]|\n"
        "Aviso_CapturaFallida\tNot saved: [x]\tNo guardada: [x]|\n";
  }
};

TEST(AvisoCaptura, SaysWhereTheScreenshotWentInThePlayersLanguage) {
  struct Caso {
    eng::SystemLanguage idioma;
    bool guardada;
    const char* esperado;
  } casos[] = {
      {eng::SystemLanguage::English, true, "Screenshot saved: /d/shots/a.png"},
      {eng::SystemLanguage::Spanish, true, "Captura guardada: /d/shots/a.png"},
      {eng::SystemLanguage::English, false, "Not saved: /d/shots/a.png"},
  };
  for (const Caso& c : casos) {
    Escena e(c.idioma);
    e.driver.RunFrames(1);
    game::AvisoCaptura* aviso = game::AvisoCaptura::Mostrar(e.engine, "/d/shots/a.png", c.guardada);
    ASSERT_TRUE(aviso->texto);
    EXPECT_EQ(aviso->texto->text, c.esperado);
  }
}

TEST(AvisoCaptura, OneNoticeShownAgainByEachShotAndGoneAfterThreeRealSeconds) {
  Escena e(eng::SystemLanguage::English);
  e.driver.RunFrames(1);
  game::AvisoCaptura* a = game::AvisoCaptura::Mostrar(e.engine, "a.png", true);
  e.engine.time.timeScale = 0;  // a paused game
  e.driver.RunSeconds(2.0);
  EXPECT_TRUE(a->panel->activeInHierarchy());
  game::AvisoCaptura* b = game::AvisoCaptura::Mostrar(e.engine, "b.png", true);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->texto->text, "Screenshot saved: b.png");
  // 4.5 seconds after the first shot but 2.5 after the second, so the panel is still up; 0.6 more
  // makes 3.1 and it is gone.
  e.driver.RunSeconds(2.5);
  EXPECT_TRUE(b->panel->activeInHierarchy()) << "the second shot starts the three seconds again";
  e.driver.RunSeconds(0.6);
  EXPECT_FALSE(b->panel->activeInHierarchy());
}

}  // namespace
