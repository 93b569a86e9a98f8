// The game binary: reads the command line, makes the platform services and the asset
// store, and runs the scene in a window (or headless for a number of frames). Until the
// game scene exists the scene is the engine demo.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/demo/DemoScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameInfo.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "laberinto: %s\n", why.c_str());
  return 2;
}

// "--screenshot-at FRAME FILE" takes two values, so it is read before the rest.
bool TakeScreenshotOption(std::vector<std::string>& args, int64_t* frame, std::string* file, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--screenshot-at") continue;
    if (i + 2 >= args.size()) {
      *error = "--screenshot-at needs a frame number and a file name";
      return false;
    }
    try {
      size_t used = 0;
      *frame = std::stoll(args[i + 1], &used);
      if (used != args[i + 1].size() || *frame < 1) throw 0;
    } catch (...) {
      *error = "--screenshot-at: \"" + args[i + 1] + "\" is not a frame number (1 or more)";
      return false;
    }
    *file = args[i + 2];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 3);
    --i;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  eng::SdlAppOptions window;
  std::string error;
  if (!TakeScreenshotOption(args, &window.screenshotFrame, &window.screenshotPath, &error)) return Fail(error);

  eng::CommandLine cl;
  cl.AddFlag("help", "show this help");
  cl.AddFlag("version", "show the version");
  cl.AddFlag("fullscreen", "start in fullscreen (F11 or Alt+Enter toggles)");
  cl.AddFlag("windowed", "start in a window (the default)");
  cl.AddFlag("headless", "run without a window (with --frames)");
  cl.AddOption("frames", "N", "stop after N frames", eng::CommandLine::Integer(0, 100000000));
  cl.AddOption("data-path", "DIR", "the folder of the game's assets (pictures, rooms, texts)",
               eng::CommandLine::NonEmpty());
  eng::ServiceOptions::Declare(cl);
  if (!cl.Parse(args)) return Fail(cl.error());
  if (cl.Has("help")) {
    std::printf("%s", cl.Help("usage: laberinto [options]   (also --screenshot-at FRAME FILE: write a PNG after FRAME frames and stop)").c_str());
    return 0;
  }
  if (cl.Has("version")) {
    std::printf("%s %s\n", game::GameTitle(), game::GameVersion());
    return 0;
  }

  eng::ServiceOptions serviceOptions = eng::ServiceOptions::Read(cl);
  eng::Engine engine(serviceOptions.seed.value_or(0x5eed));
  const int64_t frames = cl.GetInt("frames", -1);
  const bool headless = cl.Has("headless");

  // Drawing, input and the user interface come first: the platform services build
  // their panels on them.
  eng::Input headlessInput;
  eng::UiSystem headlessUi;
  eng::HeadlessRenderer headlessRenderer;
  std::unique_ptr<eng::SdlApp> app;
  if (headless) {
    headlessInput.Attach(engine);
    headlessUi.Attach(engine);
    headlessRenderer.Attach(engine);
  } else {
    window.title = game::GameTitle();
    window.fullscreen = cl.Has("fullscreen") && !cl.Has("windowed");
    window.phone = serviceOptions.platform != eng::RuntimePlatform::LinuxPlayer;
    window.maxFrames = frames;
    window.screenshotDir = serviceOptions.dataDir.empty() ? eng::DesktopPlatform::UserDataFolder() : serviceOptions.dataDir;
    if (!window.screenshotDir.empty()) window.screenshotDir += "/screenshots";
    app = std::make_unique<eng::SdlApp>();
    if (!app->Open(engine, window, &error)) return Fail(error);
  }

  auto services = eng::PlatformServices::Create(serviceOptions, &error);
  if (!services) return Fail(error);
  services->Install(engine);

  std::string tried;
  std::string root = eng::Assets::FindRoot(eng::Assets::ExecutableDir(argv[0]), cl.Get("data-path"), &tried);
  if (root.empty()) return Fail("no asset folder found (looked in " + tried + "); use --data-path DIR");
  eng::Assets assets(root);
  engine.services.assets = &assets;
  if (!content::DemoScene::LoadAssets(engine, &error)) return Fail(error);

  content::DemoScene::Register(engine);
  engine.scenes.LoadNow(0);
  if (!headless) return app->Run();
  eng::HeadlessDriver driver(engine);
  driver.RunFrames(frames < 0 ? 90 : frames);
  std::printf("%s: ran %lld frames, game time %.3f s\n", game::GameTitle(),
              static_cast<long long>(engine.time.frameCount), engine.time.time);
  return 0;
}
