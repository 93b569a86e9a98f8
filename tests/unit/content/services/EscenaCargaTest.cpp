// The start of the game: the consent panel of the device's language on a first launch,
// the consent stored for good, the loading bar, and the game scene let in 1.5 s after
// the logo shows, with the real game scene behind it.
#include <gtest/gtest.h>

#include <memory>

#include "../../../helpers/TempFolder.h"
#include "content/scene/GameScene.h"
#include "content/services/EscenaCarga.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/store/FileKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TempoManager.h"
#include "game/services/CargarJuego.h"
#include "game/services/PoliticaPrivacidad.h"
#include "game/story/LanguageManager.h"

namespace {

using eng::SystemLanguage;

// One launch of the game: the loading scene, then the game scene, over a store kept in
// a folder that outlives the launch.
struct Launch {
  // Services and assets are set on the engine before LoadAssets and Register, which are handed
  // that engine. LoadNow(0) then brings in the loading scene, and the script starts only once that
  // scene exists. The closing Frames(1) means one frame has already run when a test gets its
  // Launch.
  explicit Launch(const std::string& folder, SystemLanguage idioma) : store(folder) {
    input.Attach(engine);
    ui.Attach(engine);
    renderer.Attach(engine);
    audio = eng::Audio::OpenHeadless();
    audio->Attach(engine);
    platform.language = idioma;
    engine.services.store = &store;
    engine.services.platform = &platform;
    engine.services.assets = &assets;
    std::string error;
    EXPECT_TRUE(content::GameScene::LoadAssets(engine, &error)) << error;
    content::EscenaCargaOptions carga;
    carga.urlPolitica = "https://example.org/privacypolicy";
    content::EscenaCarga::Register(engine, carga);
    content::GameScene::Register(engine, {});
    engine.scenes.LoadNow(0);
    script = std::make_unique<eng::ScriptedInput>(engine, input);
    Frames(1);
  }
  // Teardown runs while the engine is still alive: the script goes first because it was built on
  // engine and input, then the scene objects, then the audio is detached. The roots are copied to
  // a local vector so that destroying objects cannot disturb the loop.
  ~Launch() {
    script.reset();
    std::vector<eng::GameObject*> roots = engine.roots();
    for (eng::GameObject* r : roots) engine.DestroyImmediate(r);
    audio->Detach();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 30);
  }
  template <class T>
  T* Find(const char* root) {
    eng::GameObject* o = engine.FindRoot(root);
    return o ? o->GetComponent<T>() : nullptr;
  }
  game::PoliticaPrivacidad* politica() { return Find<game::PoliticaPrivacidad>("PoliticaPrivacidad"); }
  game::CargarJuego* carga() { return Find<game::CargarJuego>("CargarJuego"); }
  bool LogoVisible() { return politica()->logo->activeSelf(); }
  // Frames until the game scene is in; -1 if it is not within `max`.
  int FramesUntilGame(int max) {
    // A frame runs before each check, so success returns at least 1 and a test can ask for a
    // result above 0.
    for (int i = 1; i <= max; ++i) {
      Frames(1);
      if (engine.scenes.activeName() == content::GameScene::kName) return i;
    }
    return -1;
  }

  // Declared before the engine so that store and platform, which its services point to, are
  // destroyed after it.
  eng::FileKeyValueStore store;
  eng::HeadlessPlatform platform;
  eng::Engine engine{7};
  eng::Input input;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  std::unique_ptr<eng::Audio> audio;
  eng::Assets assets{LAB_SOURCE_ASSETS};
  std::unique_ptr<eng::ScriptedInput> script;
};

TEST(EscenaCarga, TheConsentPanelFollowsTheDevicesLanguageByItsExactName) {
  const std::pair<SystemLanguage, const char*> casos[] = {
      {SystemLanguage::Spanish, "PanelES"}, {SystemLanguage::French, "PanelFR"},
      {SystemLanguage::Italian, "PanelIT"}, {SystemLanguage::Portuguese, "PanelPO"},
      {SystemLanguage::English, "PanelEN"}, {SystemLanguage::Catalan, "PanelEN"},
      {SystemLanguage::Basque, "PanelEN"},  {SystemLanguage::Unknown, "PanelEN"},
  };
  for (auto [idioma, panel] : casos) {
    // A new folder for each language: a consent left by an earlier case would keep the panel from
    // showing.
    TempFolder folder;
    Launch l(folder.path(), idioma);
    ASSERT_NE(l.politica()->panelMostrado(), nullptr) << panel;
    EXPECT_EQ(l.politica()->panelMostrado()->name, panel);
    // Adding the bools counts the active panels; the name check alone would miss a second panel
    // left on.
    int shown = 0;
    for (auto* p : {l.politica()->panelES, l.politica()->panelFR, l.politica()->panelIT, l.politica()->panelPO,
                    l.politica()->panelEN})
      shown += p->activeSelf();
    EXPECT_EQ(shown, 1) << panel;
    EXPECT_FALSE(l.LogoVisible()) << panel;
  }
}

TEST(EscenaCarga, AFrenchFirstLaunchWaitsForTheConsentThenOpensTheGameAndNeverAsksAgain) {
  TempFolder folder;
  {
    // The inner scope ends this launch before the next one opens the same folder, so the consent
    // can only come from disk.
    Launch l(folder.path(), SystemLanguage::French);
    EXPECT_EQ(l.politica()->panelMostrado()->name, "PanelFR");
    EXPECT_EQ(l.FramesUntilGame(300), -1);  // ten seconds: still waiting
    // The bar rests at 0.8 while the consent is pending, so a full wait does not look like a
    // finished load.
    EXPECT_NEAR(l.carga()->barra(), 0.8f, 1e-4);
    l.politica()->IrAPoliticaWeb();
    EXPECT_EQ(l.platform.openedUrls, std::vector<std::string>{"https://example.org/privacypolicy"});

    l.script->Key(l.engine.time.frameCount, eng::Key::Return, true);
    l.Frames(1);
    EXPECT_TRUE(l.LogoVisible());
    EXPECT_EQ(l.politica()->panelMostrado(), nullptr);
    {
      // A second store on the same folder, opened while the launch still runs, sees only what has
      // reached the disk.
      eng::FileKeyValueStore disk(folder.path());  // flushed at once
      EXPECT_EQ(disk.GetInt("PrivacyPolicy", 0), 1);
    }
    int frames = l.FramesUntilGame(200);
    // The accepting frame was already run by Frames(1) above, so 45 - 1 = 44 are left; up to 47
    // leaves room for the scene change.
    EXPECT_GE(frames, 44);  // 1.5 s = 45 frames of 1/30 s, counted from the accepting frame
    EXPECT_LE(frames, 47);
  }
  Launch again(folder.path(), SystemLanguage::French);
  EXPECT_EQ(again.politica()->panelMostrado(), nullptr);
  EXPECT_TRUE(again.LogoVisible());
  int frames = again.FramesUntilGame(200);
  // The same 44 holds here, since the constructor has run the first frame with the logo showing.
  EXPECT_GE(frames, 44);
  EXPECT_LE(frames, 47);
}

// A desktop player without a mouse: the focus frame starts on the accept button, the
// arrows reach the policy button, and the key that presses a button does only what
// that button does (Enter on the policy opens the page and does not accept).
TEST(EscenaCarga, TheKeysReachBothConsentButtonsAndPressOnlyTheFocusedOne) {
  // Finds a button inside the panel now shown, so it must not be called after acceptance, when
  // panelMostrado() is null.
  auto boton = [](Launch& l, const char* nombre) {
    return l.politica()->panelMostrado()->Find(std::string("Tabla/") + nombre)->GetComponent<eng::Button>();
  };
  const eng::Key teclas[] = {eng::Key::Return, eng::Key::Space};
  for (eng::Key tecla : teclas) {
    // Each key needs its own folder, because the first pass ends with the consent stored.
    TempFolder folder;
    Launch l(folder.path(), SystemLanguage::Spanish);
    eng::FocusNavigator* nav = l.politica()->navegador.get();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->focused(), boton(l, "BotonAceptar"));
    EXPECT_TRUE(nav->frame->gameObject().activeSelf());
    l.script->Tap(l.engine.time.frameCount, eng::Key::Up);
    l.Frames(2);
    EXPECT_EQ(nav->focused(), boton(l, "BotonLeer"));
    l.script->Tap(l.engine.time.frameCount, tecla);
    l.Frames(2);
    EXPECT_EQ(l.platform.openedUrls.size(), 1u);
    // An assert, as the steps below need the panel still open.
    ASSERT_NE(l.politica()->panelMostrado(), nullptr) << "the policy button accepted";
    EXPECT_FALSE(l.politica()->aceptada());
    l.script->Tap(l.engine.time.frameCount, eng::Key::Down);
    l.Frames(2);
    l.script->Tap(l.engine.time.frameCount, tecla);
    l.Frames(2);
    EXPECT_TRUE(l.politica()->aceptada());
    EXPECT_EQ(l.politica()->panelMostrado(), nullptr);
    EXPECT_EQ(nav->focused(), nullptr);
    EXPECT_EQ(l.FramesUntilGame(200) > 0, true);
  }
}

TEST(EscenaCarga, ACatalanDeviceGetsTheEnglishPanelButSpanishGameTexts) {
  TempFolder folder;
  Launch l(folder.path(), SystemLanguage::Catalan);
  EXPECT_EQ(l.politica()->panelMostrado()->name, "PanelEN");
  // Accepts by direct call, since only the language matters here. The game scene must be in before
  // TempoManager::instance is read.
  l.politica()->AceptarPolitica();
  ASSERT_GT(l.FramesUntilGame(200), 0);
  game::LanguageManager* lang = game::TempoManager::instance->languageManager.get();
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->idioma, game::LanguageManager::Idioma::Spanish);
}

TEST(EscenaCarga, TheBarFollowsTheBackgroundLoadAndStopsAtFourFifths) {
  TempFolder folder;
  {
    eng::FileKeyValueStore s(folder.path());
    s.SetInt("PrivacyPolicy", 1);
    s.Save();
  }
  Launch l(folder.path(), SystemLanguage::English);
  // Starts below any bar value, so a first reading of 0 passes the never-falls check.
  float antes = -1;
  bool subio = false;
  // The scene name is tested before carga() is used, as that object belongs to the loading scene;
  // the 200 frame cap ends the loop if the load stalls.
  while (l.engine.scenes.activeName() == content::EscenaCarga::kName && l.engine.time.frameCount < 200) {
    float b = l.carga()->barra();
    EXPECT_GE(b, antes);
    EXPECT_LE(b, 0.8f + 1e-4f);
    // A bar stuck at 0 would satisfy both checks above, so this records that it moved.
    subio = subio || b > 0;
    antes = b;
    l.Frames(1);
  }
  EXPECT_TRUE(subio);
  // Tells a loop ended by the scene change from one ended by the frame cap.
  EXPECT_EQ(l.engine.scenes.activeName(), content::GameScene::kName);
}

}  // namespace
