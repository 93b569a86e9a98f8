// Draws the rhythm bar in a real window and writes a screenshot: sixteen slots with all
// eight rune cards and some empty holes, the beat marker on slot 3, over a plain room
// floor colour. Used by the rhythm_bar end-to-end test to check that the cards are drawn
// where they belong, with their own colours, at the phone window's size.
// Usage: rhythm_bar_shot OUT.png
#include <cstdio>
#include <string>

#include "content/rhythm/RitmoBuilder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlApp.h"
#include "engine/render/Camera.h"
#include "game/core/TempoManager.h"
#include "game/rhythm/AudioControl.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rhythm_bar_shot OUT.png\n");
    return 2;
  }
  eng::Engine engine;
  eng::Assets assets(LAB_SOURCE_ASSETS);
  std::vector<std::string> errores;
  if (!assets.LoadPictureFolder("sprites/runes", &errores)) {
    for (auto& e : errores) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  engine.services.assets = &assets;
  eng::SdlApp app;
  eng::SdlAppOptions opciones;
  opciones.screenshotFrame = 10;
  opciones.screenshotPath = argv[1];
  std::string error;
  if (!app.Open(engine, opciones, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  content::Ritmo ritmo;
  {
    eng::ConstructionScope obra(engine);
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    eng::GameObject* camara = engine.CreateObject("Camara");
    camara->tag = "MainCamera";
    camara->SetLocalPosition({0, -2, -10});
    auto* cam = camara->AddComponent<eng::Camera>();
    // 19.2 tiles across a portrait phone, as the game's camera fits them.
    cam->orthographicSize = 19.2f / cam->aspect() / 2;
    cam->backgroundColor = eng::Color::FromBytes(58, 52, 46);
    ritmo = content::BuildRitmo(engine, nullptr, {});
    using T = game::TipoSonido;
    *ritmo.audioControl->tipoTurno = {T::Fire,    T::Empty, T::Fatuo, T::Laser, T::Empty, T::Slime,
                                      T::Vampiro, T::Empty, T::Arana, T::Empty, T::Teseo, T::Pinchos,
                                      T::Empty,   T::Fire,  T::Empty, T::Empty};
  }
  engine.Frame(1.0 / 30);
  ritmo.audioControl->FakeUpdate(3);
  return app.Run();
}
