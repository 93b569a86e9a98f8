// The controls panel as the player uses it: each row names its action and key in the
// player's language, choosing a row waits for a key and binds it (saved at once), Escape
// gives up the wait, the reset brings the default keys back, and the switches turn
// fullscreen and VSync on and off (the VSync choice saved for the next launch).
#include <gtest/gtest.h>

#include "content/ui/ControlesBuilder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TempoManager.h"
#include "game/player/TeclasDelJugador.h"
#include "game/story/LanguageManager.h"
#include "game/ui/ControlesPanel.h"
#include "game/ui/PreferenciaVSync.h"

namespace {

using eng::BoundAction;
using eng::Key;

// Builds the real controls panel on a canvas, with the shipped pictures and language sheet and a
// store in memory, and works it through its own button methods and pushed keys. A choice goes from
// the panel to the input's bindings or the renderer, and from there to the labels and the store,
// so the tests compare these with one another. Services and systems are attached before the
// objects are created, and the panel comes last because its rows take their words from the
// language sheet. A test has to open the panel before it reads the rows.
struct Menu {
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform device;
  eng::Engine engine;
  eng::Input input;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  // Members are built in this order and destroyed in reverse: the driver needs a finished engine,
  // and the assets, store and device the engine points to must outlive it.
  eng::HeadlessDriver driver{engine};
  game::ControlesPanel* panel = nullptr;

  explicit Menu(eng::SystemLanguage idioma) {
    device.language = idioma;
    engine.services.platform = &device;
    engine.services.store = &store;
    engine.services.assets = &assets;
    input.Attach(engine);
    ui.Attach(engine);
    renderer.Attach(engine);
    std::vector<std::string> errores;
    assets.LoadPictureFolder("sprites", &errores);
    eng::ConstructionScope scope(engine);
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    auto* lang = engine.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    std::string hoja, error;
    // EXPECT rather than ASSERT, which returns from the function and so does not compile in a
    // constructor.
    EXPECT_TRUE(assets.ReadText("lang/language_sheet.txt", &hoja, &error)) << error;
    lang->languageSheetCSV = hoja;
    eng::GameObject* lienzo = engine.CreateObject("Lienzo");
    lienzo->AddComponent<eng::Canvas>();
    panel = content::BuildControlesPanel(engine, lienzo);
  }
  // The labels are indexed by the action's enum value, the same number ElegirAccion takes.
  std::string Fila(BoundAction a) { return panel->rotulos[static_cast<size_t>(a)]->text; }
  // Press and release get a frame each, so the panel sees the key go down and the next call starts
  // from a released key.
  void Tecla(Key k) {
    input.PushKey(k, true);
    driver.RunFrames(1);
    input.PushKey(k, false);
    driver.RunFrames(1);
  }
};

TEST(ControlesPanel, ChoosingARowBindsTheNextKeyAndSavesIt) {
  Menu m(eng::SystemLanguage::English);
  m.driver.RunFrames(1);
  m.panel->Abrir();
  m.driver.RunFrames(1);
  EXPECT_EQ(m.Fila(BoundAction::Up), "Up:  Up");
  EXPECT_EQ(m.Fila(BoundAction::Action), "Action:  Space");
  m.panel->ElegirAccion(static_cast<int>(BoundAction::Up));
  // No frame has run since the row was chosen: the prompt is written by the choice itself.
  EXPECT_EQ(m.Fila(BoundAction::Up), "Up:  press a key (Esc: keep)");
  m.Tecla(Key::I);
  EXPECT_EQ(m.Fila(BoundAction::Up), "Up:  I");
  EXPECT_EQ(m.input.bindings()[BoundAction::Up], Key::I);
  EXPECT_EQ(m.store.GetString(game::TeclasDelJugador::kClave), "I Right Down Left Space Escape");

  m.panel->ElegirAccion(static_cast<int>(BoundAction::Left));
  // Escape is also the default key of Back, yet during a wait it is not bound to the row: Left
  // keeps its own key.
  m.Tecla(Key::Escape);  // gives up the wait
  EXPECT_EQ(m.Fila(BoundAction::Left), "Left:  Left");
  EXPECT_EQ(m.panel->esperando, -1);

  m.panel->BotonRestablecer();
  EXPECT_EQ(m.Fila(BoundAction::Up), "Up:  Up");
  EXPECT_EQ(m.input.bindings(), eng::KeyBindings{});
}

TEST(ControlesPanel, TheFullscreenSwitchAndTheRowsSpeakThePlayersLanguage) {
  Menu m(eng::SystemLanguage::Spanish);
  m.driver.RunFrames(1);
  m.panel->Abrir();
  EXPECT_EQ(m.Fila(BoundAction::Back), "Atrás:  Escape");
  EXPECT_EQ(m.panel->rotuloPantallaCompleta->text, "Pantalla completa:  no");
  m.panel->BotonPantallaCompleta();
  EXPECT_TRUE(m.renderer.screen.fullScreen);
  EXPECT_EQ(m.panel->rotuloPantallaCompleta->text, "Pantalla completa:  sí");
}

TEST(ControlesPanel, TheVSyncSwitchIsSavedForTheNextLaunch) {
  Menu m(eng::SystemLanguage::Spanish);
  m.driver.RunFrames(1);
  m.panel->Abrir();
  EXPECT_EQ(m.panel->rotuloVSync->text, "Sincronía vertical:  sí");
  // HasKey tells a missing choice from a saved one, which the value read back could not: the
  // default is on as well.
  EXPECT_FALSE(m.store.HasKey(game::PreferenciaVSync::kClave));  // nothing saved until the player chooses
  m.panel->BotonVSync();
  EXPECT_FALSE(m.renderer.vsync);
  EXPECT_EQ(m.panel->rotuloVSync->text, "Sincronía vertical:  no");
  EXPECT_FALSE(game::PreferenciaVSync::Leer(&m.store));
  m.panel->BotonVSync();
  EXPECT_TRUE(m.renderer.vsync);
  EXPECT_TRUE(game::PreferenciaVSync::Leer(&m.store));
}

}  // namespace
