// A window on the minotaur alone: one room of the labyrinth, the player, the input
// manager and, on a phone (--platform android), the on-screen pad driven by the mouse.
// Used to look at the player's art and controls in the real renderer, and by tests
// that take a screenshot of it.
//
//   player_showcase [--room NAME] [--walk] [--shield] [--platform android]
//                   [--screenshot-at FRAME FILE] [--frames N]
// --walk scripts a short walk (and, on a phone, a press of the pad's right button, held
// until the screenshot); --shield raises the shield at once. At the end it prints the
// player's tile ("tile X Y").
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/player/CrucetaBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "content/world/RoomCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/EnumNombres.h"
#include "game/core/TempoManager.h"
#include "game/core/Vocabulario.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerControl.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "player_showcase: %s\n", why.c_str());
  return 2;
}

// Starts the run once every manager has started: the room, the player on its spawn.
class Arranque : public eng::Behaviour {
 public:
  game::SalaActual sala = game::SalaActual::Pasillo_0_1;
  bool escudo = false;
  void Update() override {
    if (hecho_) return;
    hecho_ = true;
    game::TempoManager* tm = game::TempoManager::instance.get();
    if (!tm || !tm->player) return;
    tm->pantallaDeJuego = game::PantallaDeJuego::Juego;
    tm->player->SpawnearPlayer(sala);
    if (escudo) tm->player->ActivarEscudo(40);
    if (tm->mapa && tm->mapa->infoSalaActual) DibujarSala(*tm->mapa->infoSalaActual);
  }

  // The camera keeps him in the middle.
  void LateUpdate() override {
    game::TempoManager* tm = game::TempoManager::instance.get();
    auto* cam = eng::Camera::main(engine());
    if (!tm || !tm->player || !cam) return;
    const eng::Vec3 p = tm->player->gameObject().position();
    cam->gameObject().SetPosition({p.x, p.y - 2, -10});
  }

  // The room's tiles drawn plainly (floor, closed gates, a wall ring), so the minotaur
  // stands on something.
  void DibujarSala(const game::CrearInfoNiveles& info) {
    eng::Assets* a = engine().services.assets;
    eng::GameObject* suelo = engine().CreateObject("Suelo");
    auto poner = [&](const char* pic, eng::Vec3 p) {
      auto* r = engine().CreateObject("t", suelo)->AddComponent<eng::SpriteRenderer>();
      r->gameObject().SetPosition(p);
      r->sprite = a->GetSprite(pic);
      r->sortingOrder = -10;
    };
    auto contiene = [](const std::vector<eng::Vec3>& l, eng::Vec3 p) {
      for (const auto& q : l)
        if (q == p) return true;
      return false;
    };
    static const char* variantes[] = {"baldosa_suelo_0", "baldosa_suelo_1", "baldosa_suelo_2", "baldosa_suelo_3"};
    for (const eng::Vec3& p : info.baldosas) {
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      const char* pic = variantes[(x * 7 + y * 13) & 3];
      if (contiene(info.vallasCerradas, p)) pic = "reja";
      else if (contiene(info.casillasCambioRuna, p)) pic = "baldosa_runas";
      else if (contiene(info.baldosasSalida, p)) pic = "salida";
      poner(pic, p);
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const eng::Vec3 q = p + eng::Vec3(static_cast<float>(dx), static_cast<float>(dy), 0);
          if (!contiene(info.baldosas, q) && !contiene(muros_, q)) {
            muros_.push_back(q);
            poner("muro", q);
          }
        }
    }
  }

 private:
  std::vector<eng::Vec3> muros_;

 public:

 private:
  bool hecho_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  eng::SdlAppOptions window;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--screenshot-at") continue;
    if (i + 2 >= args.size()) return Fail("--screenshot-at needs a frame and a file");
    try {
      window.screenshotFrame = std::stoll(args[i + 1]);
    } catch (...) {
      return Fail("--screenshot-at: \"" + args[i + 1] + "\" is not a frame number");
    }
    window.screenshotPath = args[i + 2];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 3);
    break;
  }
  eng::CommandLine cl;
  cl.AddOption("room", "NAME", "the room to stand in", eng::CommandLine::NonEmpty());
  cl.AddFlag("walk", "walk a few steps");
  cl.AddFlag("shield", "raise the shield");
  cl.AddOption("frames", "N", "stop after N frames", eng::CommandLine::Integer(0, 100000000));
  eng::ServiceOptions::Declare(cl);
  if (!cl.Parse(args)) return Fail(cl.error());

  eng::ServiceOptions serviceOptions = eng::ServiceOptions::Read(cl);
  eng::Engine engine(serviceOptions.seed.value_or(0x5eed));
  std::string error;
  auto services = eng::PlatformServices::Create(serviceOptions, &error);
  if (!services) return Fail(error);
  services->Install(engine);
  eng::Assets assets(LAB_SOURCE_ASSETS);
  engine.services.assets = &assets;
  std::vector<std::string> errores;
  if (!assets.LoadPictureFolder("sprites", &errores))
    for (const std::string& e : errores) eng::Log::Error(e);
  const bool movil = engine.services.platform && engine.services.platform->isMobile();

  game::SalaActual sala = game::SalaActual::Pasillo_0_1;
  if (cl.Has("room")) {
    auto elegida = game::DesdeNombre<game::SalaActual>(cl.Get("room"));
    if (!elegida) return Fail("unknown room \"" + cl.Get("room") + "\"");
    sala = *elegida;
  }

  window.title = "Laberinto: the minotaur";
  window.phone = movil;
  window.maxFrames = cl.GetInt("frames", -1);
  eng::SdlApp app;
  if (!app.Open(engine, window, &error)) return Fail(error);

  eng::ScriptedInput script(engine, app.input());
  engine.scenes.Add({"Showcase", [&](eng::Engine& e) {
    e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    auto* input = e.CreateObject("InputManager")->AddComponent<game::InputManager>();
    eng::GameObject* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    auto* camara = cam->AddComponent<eng::Camera>();
    camara->orthographicSize = 8;
    camara->backgroundColor = eng::Color::FromBytes(0x14, 0x10, 0x1c);
    eng::GameObject* m = e.CreateObject("Mapa");
    auto* mapa = m->AddComponent<game::Mapa>();
    mapa->mapaContainer = e.CreateObject("MapaContainer", m);
    mapa->listaSalas = content::RoomCatalogue::Game();
    content::BuildPlayer(e, nullptr);
    eng::Canvas* canvas = eng::UiBuilder::MakeCanvas(e, "Canvas", {540, 960}, 0);
    eng::GameObject* holder = content::BuildCruceta(e, &canvas->gameObject());
    holder->GetChild(0)->GetChild(0)->SetActive(movil);
    input->crucetaPadre = holder;
    auto* arranque = e.CreateObject("Arranque")->AddComponent<Arranque>();
    arranque->sala = sala;
    arranque->escudo = cl.Has("shield");
  }, {}});
  engine.scenes.LoadNow(0);

  if (cl.Has("walk")) {
    if (movil) {
      // The right button under the mouse, held: after the one-second check the pad drives him.
      eng::GameObject* pad = engine.FindRoot("Canvas")->Find("Cruceta/CrucetaPanel/CrucetaBotones");
      eng::Vec2 c[4];
      pad->GetChild(1)->GetComponent<eng::RectTransform>()->ScreenCorners(c);
      const eng::Vec2 centro{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
      script.PointerMove(40, centro);
      script.PointerDown(40, centro);
    } else {
      script.Key(10, eng::Key::Up, true);
      script.Key(11, eng::Key::Right, true);
      script.Key(22, eng::Key::Up, false);
    }
  }
  const int rc = app.Run();
  // Where he ended up, for the tests that drive him through the window.
  if (game::TempoManager* tm = game::TempoManager::instance.get(); tm && tm->player)
    std::printf("tile %g %g\n", tm->player->pos.x, tm->player->pos.y);
  return rc;
}
