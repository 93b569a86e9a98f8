// Fixed labels filled from the language table before they are first drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/story/IdiomaTextoFijo.h"
#include "game/story/LanguageManager.h"

namespace {

using game::IdiomaTextoFijo;

// Fixed labels are filled from a small language table held in memory: a header row, then one row
// per key, with columns parted by tabs and rows closed by '|'. Scene builds an engine whose
// platform reports the chosen language and adds the managers; FixedLabel then adds a label and its
// filler. The filling happens in the first frame, so a test sets the filler's fields before it
// runs the driver.
const char* kSheet =
    "ID\tEnglish\tSpanish|\n"
    "Menu_Version\tVersion [X]\tVersión [X]|\n"
    "twice\tRoom [X] of [X]\tSala [X] de [X]|\n"
    "Menu_Salir\tQuit\tSalir|\n";

// A scene with the registry, the language table and one label per test.
struct Scene {
  explicit Scene(eng::SystemLanguage language) : driver(engine) {
    // The language is set before the language manager is created, so it is already in place
    // whenever the manager asks for it.
    device.language = language;
    engine.services.platform = &device;
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    eng::ConstructionScope scope(engine);
    auto* lang = engine.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    lang->languageSheetCSV = kSheet;
  }
  // A label with its authored text and a filler on the same object.
  std::pair<eng::Label*, IdiomaTextoFijo*> FixedLabel(const std::string& id, const std::string& palabraX = "") {
    eng::GameObject* o = engine.CreateObject("Label_" + id);
    auto* label = o->AddComponent<eng::Label>();
    // A text the table does not contain, so finding it later proves that the label was left alone.
    label->text = "authored";
    auto* fijo = o->AddComponent<IdiomaTextoFijo>();
    fijo->idTexto = id;
    fijo->palabraX = palabraX;
    return {label, fijo};
  }
  eng::HeadlessPlatform device;
  eng::Engine engine;
  // Declared after the engine because its constructor takes it.
  eng::HeadlessDriver driver;
};

TEST(IdiomaTextoFijo, FillsItsOwnLabelBeforeTheFirstFrameTrimmingAndLoweringTheKey) {
  Scene s(eng::SystemLanguage::Spanish);
  // The table spells this key "Menu_Salir", so a match needs both the trimming and the same lower
  // case on both sides.
  auto [label, fijo] = s.FixedLabel("  MENU_SALIR ");
  EXPECT_EQ(label->text, "authored");
  s.driver.RunFrames(1);
  EXPECT_EQ(label->text, "Salir");
}

TEST(IdiomaTextoFijo, ReplacesEveryXMarkerWithTheAuthoredWordOrRemovesIt) {
  struct Case {
    const char* id;
    const char* word;
    const char* shown;
  };
  const Case cases[] = {
      {"Menu_Version", "0.1.0", "Version 0.1.0"},
      {"twice", "3", "Room 3 of 3"},
      {"twice", "", "Room  of "},  // both markers vanish, the spaces around them stay
  };
  for (const Case& c : cases) {
    Scene s(eng::SystemLanguage::English);
    auto [label, fijo] = s.FixedLabel(c.id, c.word);
    s.driver.RunFrames(1);
    EXPECT_EQ(label->text, c.shown) << c.id << " / " << c.word;
  }
}

TEST(IdiomaTextoFijo, FillsTheLabelItPointsAtAndOnlyOnce) {
  Scene s(eng::SystemLanguage::English);
  // This label has no filler of its own. The filler sits on another object with its own label,
  // which must stay untouched once a target is set.
  auto* other = s.engine.CreateObject("Caption")->AddComponent<eng::Label>();
  auto [own, fijo] = s.FixedLabel("Menu_Salir");
  fijo->textoDondeSeAplica = other;
  s.driver.RunFrames(1);
  EXPECT_EQ(other->text, "Quit");
  EXPECT_EQ(own->text, "authored");
  // If the filler ran again in the next three frames, it would put "Quit" back over this.
  other->text = "changed by the game";
  s.driver.RunFrames(3);
  EXPECT_EQ(other->text, "changed by the game");
}

TEST(IdiomaTextoFijo, AMissingKeyOrLabelLeavesTheLabelAsAuthoredAndSaysSo) {
  Scene s(eng::SystemLanguage::English);
  auto [label, fijo] = s.FixedLabel("Menu_Nada");
  // No label on its object and none assigned. The key exists in the table, so only the label can
  // be what is missing.
  auto* bare = s.engine.CreateObject("NoLabel")->AddComponent<IdiomaTextoFijo>();
  bare->idTexto = "Menu_Salir";
  eng::LogCapture log;
  // Keeps the two expected messages off the console. The capture still receives them.
  eng::Log::SetStderr(false);
  s.driver.RunFrames(1);
  eng::Log::SetStderr(true);
  EXPECT_EQ(label->text, "authored");
  // The missing key is reported in its lowered form, whereas the message about the label quotes
  // the id as it was given.
  EXPECT_TRUE(log.Contains("El diccionario de idiomas no contiene: menu_nada"));
  EXPECT_TRUE(log.Contains("IdiomaTextoFijo on NoLabel: there is no label to put \"Menu_Salir\" on."));
}

}  // namespace
