#pragma once
// The assembled game scene run headless, for scenario tests of the menus, the pop-ups,
// the restarts and of play in a room: an in-memory store the test may fill before the
// scene loads, the stand-in advertising (LocalAds with its panel) or none, a phone or a
// desktop and its screen size (platform, renderer.screen), the random seed, and
// scripted keys. Frames are 1/30 s.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scene/GameScene.h"
#include "engine/ads/LocalAds.h"
#include "engine/ads/LocalAdsPanel.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/story/LanguageManager.h"
#include "game/ui/MenuController.h"
#include "game/world/Mapa.h"

struct GameSceneFixture {
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform platform;
  eng::Engine engine;
  eng::Input input;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  std::unique_ptr<eng::Audio> audio;
  eng::Assets assets{LAB_SOURCE_ASSETS};
  std::unique_ptr<eng::ScriptedInput> script;
  eng::LocalAds ads;
  bool conAnuncios = true;
  content::GameSceneOptions options;

  explicit GameSceneFixture(uint64_t seed = 42, const eng::AudioSettings& sonido = {}) : engine(seed) {
    input.Attach(engine);
    ui.Attach(engine);
    renderer.Attach(engine);
    audio = eng::Audio::OpenHeadless(sonido);
    audio->Attach(engine);
    engine.services.store = &store;
    engine.services.platform = &platform;
    engine.services.assets = &assets;
    script = std::make_unique<eng::ScriptedInput>(engine, input);
  }
  // Loads the scene: a run in `sala` when given, else the game as a player starts it;
  // then runs `frames` frames.
  void Load(std::optional<game::SalaActual> sala = std::nullopt, int frames = 2) {
    if (conAnuncios) {
      engine.services.ads = &ads;
      ads.AttachTo(engine);
      eng::LocalAdsPanel::Create(engine, ads);
    }
    std::string error;
    if (!content::GameScene::LoadAssets(engine, &error)) ADD_FAILURE() << error;
    options.sala = sala;
    content::GameScene::Register(engine, options);
    engine.scenes.LoadNow(0);
    Frames(frames);
  }
  ~GameSceneFixture() {
    script.reset();
    std::vector<eng::GameObject*> roots = engine.roots();
    for (eng::GameObject* r : roots) engine.DestroyImmediate(r);
    ads.Detach();
    audio->Detach();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 30);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }
  // A key pressed now and let go the next frame, with one more frame for it to act.
  void Tap(eng::Key k) {
    script->Tap(engine.time.frameCount, k);
    Frames(2);
  }
  void PadButton(eng::GamepadButton b) {
    const int64_t f = engine.time.frameCount;
    script->At(f, [b](eng::Input& in) { in.PushGamepadButton(b, true); });
    script->At(f + 1, [b](eng::Input& in) { in.PushGamepadButton(b, false); });
    Frames(2);
  }
  game::TempoManager& tm() { return *game::TempoManager::instance.get(); }
  game::MenuController& menu() { return *tm().menuController.get(); }
  game::Mapa& mapa() { return *tm().mapa.get(); }
  game::PlayerControl& player() { return *tm().player.get(); }
  game::PantallaDeJuego pantalla() { return tm().pantallaDeJuego; }
  std::string Texto(const std::string& key) {
    return tm().languageManager ? tm().languageManager->GetText(key).value_or("") : "";
  }
};
