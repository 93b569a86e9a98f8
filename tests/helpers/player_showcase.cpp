// The game scene in a window with a few extras for looking at the minotaur: a scripted
// walk, his shield raised at once, and a line with his tile at the end. On a phone
// (--platform android) the on-screen pad shows and the mouse drives it.
//
//   player_showcase [--room NAME] [--walk] [--shield] [--platform android]
//                   [--screenshot-at FRAME FILE] [--frames N]
// --walk scripts a short walk (on a phone: the pad's right button held with the mouse
// from frame 40); --shield raises the shield on frame 5. At the end it prints the
// player's tile ("tile X Y").
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/scene/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EnumNombres.h"
#include "game/core/TempoManager.h"
#include "game/core/Vocabulario.h"
#include "game/player/PlayerControl.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "player_showcase: %s\n", why.c_str());
  return 2;
}

game::PlayerControl* Player() {
  game::TempoManager* tm = game::TempoManager::instance.get();
  return tm ? tm->player.get() : nullptr;
}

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
  cl.AddOption("room", "NAME", "the area the run starts in", eng::CommandLine::NonEmpty());
  cl.AddFlag("walk", "walk a few steps");
  cl.AddFlag("shield", "raise the shield");
  cl.AddOption("frames", "N", "stop after N frames", eng::CommandLine::Integer(0, 100000000));
  eng::ServiceOptions::Declare(cl);
  if (!cl.Parse(args)) return Fail(cl.error());

  content::GameSceneOptions opciones;
  opciones.sala = game::SalaActual::Pasillo_0_1;
  if (cl.Has("room")) {
    auto elegida = game::DesdeNombre<game::SalaActual>(cl.Get("room"));
    if (!elegida) return Fail("unknown area \"" + cl.Get("room") + "\"");
    opciones.sala = *elegida;
  }

  eng::ServiceOptions serviceOptions = eng::ServiceOptions::Read(cl);
  eng::Engine engine(serviceOptions.seed.value_or(0x5eed));
  std::string error;
  auto services = eng::PlatformServices::Create(serviceOptions, &error);
  if (!services) return Fail(error);
  services->Install(engine);
  eng::Assets assets(LAB_SOURCE_ASSETS);
  engine.services.assets = &assets;
  if (!content::GameScene::LoadAssets(engine, &error)) return Fail(error);
  const bool movil = engine.services.platform && engine.services.platform->isMobile();

  window.title = "Laberinto: the minotaur";
  window.phone = movil;
  window.maxFrames = cl.GetInt("frames", -1);
  eng::SdlApp app;
  if (!app.Open(engine, window, &error)) return Fail(error);
  std::unique_ptr<eng::Audio> audio = eng::Audio::OpenDevice();
  if (!audio) audio = eng::Audio::OpenHeadless();
  audio->Attach(engine);

  content::GameScene::Register(engine, opciones);
  engine.scenes.LoadNow(0);

  eng::ScriptedInput script(engine, app.input());
  if (cl.Has("shield"))
    script.At(5, [](eng::Input&) {
      if (game::PlayerControl* p = Player()) p->ActivarEscudo(40);
    });
  if (cl.Has("walk")) {
    if (movil) {
      // The right button under the mouse, held: after the one-second choice the pad drives him.
      eng::GameObject* canvas = engine.FindRoot("Canvas");
      eng::GameObject* pad = canvas ? canvas->Find("Cruceta/CrucetaPanel/CrucetaBotones") : nullptr;
      if (!pad) return Fail("the scene has no pad");
      eng::Vec2 c[4];
      pad->GetChild(1)->GetComponent<eng::RectTransform>()->ScreenCorners(c);
      const eng::Vec2 centro{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
      script.PointerMove(40, centro);
      script.PointerDown(40, centro);
    } else {
      script.Key(40, eng::Key::Up, true);
      script.Key(41, eng::Key::Right, true);
      script.Key(52, eng::Key::Up, false);
    }
  }
  const int rc = app.Run();
  // Where he ended up, for the tests that drive him through the window.
  if (game::PlayerControl* p = Player()) std::printf("tile %g %g\n", p->pos.x, p->pos.y);
  audio->Detach();
  return rc;
}
