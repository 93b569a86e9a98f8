#pragma once
// The story's managers in a small headless scene: the registry first, then the real
// saves (in memory), language table (the game's sheet), input manager (keyboard),
// fade overlay and dialogue panel with its controller, and recording stand-ins for the
// sound effects and the camera. Tests drive it with keys and typed text and read the
// controller, the panel's widgets and the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/scene/GameScene.h"
#include "content/services/FadeOverlay.h"
#include "content/story/PanelDialogos.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/rhythm/AudioControl.h"
#include "game/services/FadeController.h"
#include "game/story/DialogController.h"
#include "game/story/LanguageManager.h"
#include "game/ui/SaveManager.h"
#include "tests/helpers/ManagerDoubles.h"

namespace storytest {

using Diario = dobles::Diario;

// The shared recording sound double, also noting every clip played on the effect
// source with the game time it started at.
class AudioDoble : public dobles::AudioDoble {
 public:
  struct Sonido {
    std::string clip;
    double tiempo;
  };
  std::vector<Sonido>* sonidos = nullptr;
  void PlaySonido(const eng::AudioClipRef& clip) override {
    if (sonidos && clip) sonidos->push_back({clip->name(), engine().time.time});
  }
};
using CamDoble = dobles::CamDoble;

class StoryScene : public ::testing::Test {
 protected:
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform platform;
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::Engine engine;
  eng::Input input;
  eng::UiSystem ui;
  eng::HeadlessDriver driver{engine};
  Diario diario;
  std::vector<AudioDoble::Sonido> sonidos;
  game::TempoManager* tm = nullptr;
  game::DialogController* dc = nullptr;
  game::SaveManager* saves = nullptr;
  eng::GameObject* canvas = nullptr;

  void SetUp() override {
    engine.services.assets = &assets;
    engine.services.store = &store;
    engine.services.platform = &platform;
    input.Attach(engine);
    ui.Attach(engine);
    std::string error;
    ASSERT_TRUE(content::GameScene::LoadAssets(engine, &error)) << error;
  }

  // The managers the story talks to; `extra` adds more objects inside the same build
  // (before the panel, as the game scene does).
  void Construir(eng::SystemLanguage idioma = eng::SystemLanguage::English,
                 const std::function<void()>& extra = nullptr) {
    platform.language = idioma;
    eng::ConstructionScope scope(engine);
    tm = engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    saves = engine.CreateObject("SaveManager")->AddComponent<game::SaveManager>();
    auto* lang = engine.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    std::string hoja, err;
    EXPECT_TRUE(assets.ReadText("lang/language_sheet.txt", &hoja, &err)) << err;
    lang->languageSheetCSV = hoja;
    engine.CreateObject("InputManager")->AddComponent<game::InputManager>();
    auto* audio = engine.CreateObject("AudioControl")->AddComponent<AudioDoble>();
    audio->sonidos = &sonidos;
    audio->diario = &diario;
    auto* cam = engine.CreateObject("Main Camera")->AddComponent<CamDoble>();
    cam->diario = &diario;
    if (extra) extra();
    auto* c = eng::UiBuilder::MakeCanvas(engine, "Canvas", {540, 960}, 0);
    canvas = &c->gameObject();
    dc = content::BuildPanelDialogos(engine, canvas, false);
    content::BuildFadeController(engine);
  }

  void Frames(int n) { driver.RunFrames(n); }
  void Segundos(double s) { driver.RunSeconds(s); }
  void Tecla(eng::Key k) {
    input.PushKey(k, true);
    Frames(1);
    input.PushKey(k, false);
    Frames(1);
  }
  // Right, as the player advances a line, once the next button has shown.
  void Avanzar() {
    Segundos(2.0);
    Tecla(eng::Key::Right);
  }
  std::string Texto() const { return dc->textoDialogo->text; }
  std::string Nombre() const { return dc->nombreDialogo->text; }
  bool Visible(eng::GameObject* g) const { return g && g->activeInHierarchy(); }
  int Veces(const std::string& s) const { return static_cast<int>(std::count(diario.begin(), diario.end(), s)); }
  std::string TextoDe(const std::string& clave) const {
    return tm->languageManager ? tm->languageManager->GetText(clave).value_or("?") : "?";
  }
};

}  // namespace storytest
