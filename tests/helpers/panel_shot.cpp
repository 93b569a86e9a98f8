// Opens the game scene in a real window, shows one of the menus or pop-ups, writes a
// screenshot, and checks with the real font that every text on the menus' and pop-ups'
// canvases fits its box: each overflowing label is printed ("overflow: <path> ...") and
// the exit code is 1. Used by the menus' end-to-end test for both languages at phone
// size and in a desktop window.
// Usage: panel_shot en|es phone|desktop PANEL OUT.png
// PANEL: menu, opciones, hechizos, highscores, aviso, sobreescribir, salir, pausa,
//        gameover, objeto, juego
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/scene/GameScene.h"
#include "engine/ads/LocalAds.h"
#include "engine/ads/LocalAdsPanel.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlApp.h"
#include "engine/render/Renderer.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TempoManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/MenuController.h"
#include "game/ui/PopUpGameOver.h"
#include "game/ui/PopUpNuevoObjeto.h"

namespace {

std::string Ruta(const eng::GameObject* g) {
  std::string r = g->name;
  for (const eng::GameObject* p = g->parent(); p; p = p->parent()) r = p->name + "/" + r;
  return r;
}

// Labels whose laid-out text runs past their box (a little slack for the font's edge).
int Desbordes(eng::Engine& engine) {
  eng::TextMeasurer& medida = engine.services.render->text();
  int malos = 0;
  for (eng::GameObject* raiz : engine.roots()) {
    const std::string n = raiz->name;
    if (n != "Menus" && n != "PopUps" && n != "AvisoAuriculares") continue;
    for (eng::Label* l : raiz->GetComponentsInChildren<eng::Label>(false)) {
      if (l->text.empty() || !l->gameObject().activeInHierarchy()) continue;
      // The leaderboard's first rank line also carries the failure text, which wraps
      // down over the rank lines left empty then.
      if (l->gameObject().name == "Linea_0" && l->wordWrap) continue;
      auto* rt = l->gameObject().GetComponent<eng::RectTransform>();
      const eng::Rect caja = rt->rect();
      float alto = 0, ancho = 0;
      for (const auto& run : l->Layout(medida)) {
        alto = std::max(alto, caja.height - run.position.y);
        ancho = std::max(ancho, run.position.x + run.width);
      }
      if (alto > caja.height + 2 || ancho > caja.width + 2) {
        std::printf("overflow: %s (%.0f x %.0f in %.0f x %.0f): %s\n", Ruta(&l->gameObject()).c_str(), ancho, alto,
                    caja.width, caja.height, l->text.c_str());
        ++malos;
      }
    }
  }
  return malos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: panel_shot en|es phone|desktop PANEL OUT.png\n");
    return 2;
  }
  const std::string idioma = argv[1], pantalla = argv[2], panel = argv[3];
  const bool telefono = pantalla == "phone";
  eng::Engine engine(7);
  eng::Assets assets(LAB_SOURCE_ASSETS);
  engine.services.assets = &assets;
  eng::HeadlessPlatform plataforma;
  plataforma.language = idioma == "es" ? eng::SystemLanguage::Spanish : eng::SystemLanguage::English;
  plataforma.runtimePlatform = telefono ? eng::RuntimePlatform::Android : eng::RuntimePlatform::LinuxPlayer;
  engine.services.platform = &plataforma;
  eng::MemoryKeyValueStore store;
  engine.services.store = &store;
  const bool enJuego = panel == "salir" || panel == "pausa" || panel == "gameover" || panel == "objeto" ||
                       panel == "juego" || panel == "anuncio";
  if (panel != "aviso" && panel != "menu") {
    store.SetString("GrimoriosDesbloqueados", "-1_3_7_");
    store.SetInt("UltimoGrimorioUsado", 3);
    store.SetInt("PermiteContinuarEntreSesiones", 1);
    store.SetInt("UltimoPasilloPisado", 9);
    store.SetString("nickname", "Ariadna");
    store.SetInt("record", 123);
  } else {
    store.SetString("GrimoriosDesbloqueados", "-1_3_7_");
  }

  eng::SdlApp app;
  eng::SdlAppOptions opciones;
  opciones.landscape = !telefono;
  opciones.phone = telefono;
  opciones.screenshotFrame = 75;
  opciones.screenshotPath = argv[4];
  std::string error;
  if (!app.Open(engine, opciones, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto audio = eng::Audio::OpenHeadless();
  audio->Attach(engine);
  eng::LocalAds ads;
  engine.services.ads = &ads;
  ads.AttachTo(engine);
  eng::LocalAdsPanel::Create(engine, ads);
  if (!content::GameScene::LoadAssets(engine, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  content::GameSceneOptions escena;
  if (enJuego) escena.sala = game::SalaActual::Sala_2;
  content::GameScene::Register(engine, escena);
  engine.scenes.LoadNow(0);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 30);

  game::TempoManager& tm = *game::TempoManager::instance.get();
  game::MenuController& m = *tm.menuController.get();
  if (panel != "aviso") m.ActivarAvisoAuriculares(false);
  if (panel == "opciones") m.BotonOpciones();
  if (panel == "hechizos") m.BotonHechizos();
  if (panel == "highscores") m.BotonHighscores();
  if (panel == "sobreescribir") {
    m.CambiarANivelPrevio();
    m.BotonPlay();
  }
  if (panel == "salir") m.BotonBackInGame();
  if (panel == "pausa") m.BotonOpcionesInGame();
  if (panel == "gameover") {
    if (tm.hiloGenerator) tm.hiloGenerator->hiloRecorrido = 42;
    tm.popUpGameOver->AbrirGameOver(true, "bruja");
  }
  if (panel == "objeto") tm.popUpNuevoObjeto->MostrarObjeto(true, game::ListaObjetosObtenibles::Hilo);
  if (panel == "anuncio") {
    for (int i = 0; i < 60 && !ads.IsRewardedReady(); ++i) engine.Frame(1.0 / 30);
    ads.ShowRewarded();
  }
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 30);
  const int malos = Desbordes(engine);
  const int r = app.Run();
  std::vector<eng::GameObject*> raices = engine.roots();
  for (eng::GameObject* g : raices) engine.DestroyImmediate(g);
  engine.services.ads = nullptr;
  ads.Detach();
  audio->Detach();
  return malos > 0 ? 1 : r;
}
