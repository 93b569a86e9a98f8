// The rune swap hints follow the device: key hints on a computer, the back button and
// the pad's centre button on a phone, in the player's language.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/rhythm/ActualizarMensajeCambiarRunas.h"
#include "game/story/LanguageManager.h"

namespace {

// Each row builds a fresh engine, runs one frame and compares both labels and the platform flag.
TEST(MensajesRunas, HintsByPlatformAndLanguage) {
  struct Caso {
    eng::RuntimePlatform plataforma;
    eng::SystemLanguage idioma;
    const char* panel;
    const char* baldosa;
    bool pc;
  };
  // The phone row expects a dot that the sheet does not contain: on Android the tile's text does
  // not come from Runas_Espacio, while the panel still reads Runas_Movil.
  const Caso casos[] = {
      {eng::RuntimePlatform::LinuxPlayer, eng::SystemLanguage::English, "drag pc", "[Space]", true},
      {eng::RuntimePlatform::LinuxPlayer, eng::SystemLanguage::Spanish, "arrastra pc", "[Espacio]", true},
      {eng::RuntimePlatform::Android, eng::SystemLanguage::English, "drag phone", "[\u00b7]", false},
  };
  for (const Caso& c : casos) {
    eng::Engine e;
    eng::HeadlessPlatform plataforma;
    plataforma.runtimePlatform = c.plataforma;
    plataforma.language = c.idioma;
    // Set before any object is built, so device and language are already there whenever a
    // component first reads them.
    e.services.platform = &plataforma;
    game::ActualizarMensajeCambiarRunas* m = nullptr;
    {
      eng::ConstructionScope obra(e);
      e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      auto* lang = e.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
      // Columns are split by tabs and each row ends in a bar and a line break; the first row names
      // the languages.
      lang->languageSheetCSV =
          "Key\tEnglish\tSpanish|\n"
          "Runas_PC\tdrag pc\tarrastra pc|\n"
          "Runas_Movil\tdrag phone\tarrastra movil|\n"
          "Runas_Espacio\t[Space]\t[Espacio]|\n";
      eng::GameObject* obj = e.CreateObject("Mensajes");
      m = obj->AddComponent<game::ActualizarMensajeCambiarRunas>();
      m->textoCambioRunas = e.CreateObject("Panel", obj)->AddComponent<eng::Label>();
      m->textoSpace = e.CreateObject("Baldosa", obj)->AddComponent<eng::Label>();
    }
    e.Frame(1.0 / 30);
    EXPECT_EQ(m->plataformaPC, c.pc);
    EXPECT_EQ(m->textoCambioRunas->text, c.panel);
    EXPECT_EQ(m->textoSpace->text, c.baldosa);
  }
}

// runtimePlatform keeps its default, which must count as a computer, since the expected texts come
// from the PC rows.
TEST(MensajesRunas, TheKeyHintsFollowThePlayersBindingsAtOnce) {
  eng::Engine e;
  eng::HeadlessPlatform plataforma;
  plataforma.language = eng::SystemLanguage::Spanish;
  e.services.platform = &plataforma;
  eng::Input input;
  // The angle brackets mark text that went through the labeler. With the default keys none appear,
  // which shows that the labeler is not used for them.
  input.keyLabeler = [](eng::Key k) { return std::string("<") + eng::KeyName(k) + ">"; };
  e.services.input = &input;
  game::ActualizarMensajeCambiarRunas* m = nullptr;
  {
    eng::ConstructionScope obra(e);
    e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    auto* lang = e.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    // [k] in the panel's row is replaced whole by the back key: "Pulsa [k] para volver." gives
    // "Pulsa Esc para volver.", and with Q bound "Pulsa <Q> para volver.". The tile keeps its
    // square brackets, so E gives "[<E>]".
    lang->languageSheetCSV =
        "Key\tEnglish\tSpanish|\n"
        "Runas_PC\tPress [k] to go back.\tPulsa [k] para volver.|\n"
        "Runas_Movil\tdrag phone\tarrastra movil|\n"
        "Runas_Espacio\t[Space]\t[Espacio]|\n";
    eng::GameObject* obj = e.CreateObject("Mensajes");
    m = obj->AddComponent<game::ActualizarMensajeCambiarRunas>();
    m->textoCambioRunas = e.CreateObject("Panel", obj)->AddComponent<eng::Label>();
    m->textoSpace = e.CreateObject("Baldosa", obj)->AddComponent<eng::Label>();
  }
  e.Frame(1.0 / 30);
  EXPECT_EQ(m->textoCambioRunas->text, "Pulsa Esc para volver.") << "the sheet's words for the default keys";
  EXPECT_EQ(m->textoSpace->text, "[Espacio]");
  // Starts from the defaults, so only these two actions change.
  eng::KeyBindings b;
  b[eng::BoundAction::Action] = eng::Key::E;
  b[eng::BoundAction::Back] = eng::Key::Q;
  input.SetBindings(b);
  // One frame is enough, and nothing notifies the component directly: the new bindings reach it
  // through the input service alone.
  e.Frame(1.0 / 30);
  EXPECT_EQ(m->textoCambioRunas->text, "Pulsa <Q> para volver.");
  EXPECT_EQ(m->textoSpace->text, "[<E>]");
}

}  // namespace
