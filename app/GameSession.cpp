#include "app/GameSession.h"

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/AudioLockstep.h"
#include "app/LanguageNote.h"
#include "app/Replay.h"
#include "app/SettingsLoader.h"
#include "app/StateDump.h"
#include "app/StdioProtocol.h"
#include "content/demo/DemoScene.h"
#include "content/scene/GameScene.h"
#include "content/services/EscenaCarga.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/StartupTimes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/SdlApp.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/PlatformServices.h"
#include "engine/store/FileKeyValueStore.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EnumNombres.h"
#include "game/core/GameInfo.h"
#include "game/core/SalaActual.h"
#include "game/player/TeclasDelJugador.h"
#include "game/ui/AvisoCaptura.h"
#include "game/ui/PreferenciaVSync.h"

namespace laberinto {

namespace {

constexpr double kFrameTime = 1.0 / 30.0;  // one frame of a counted run
// The saved key of the desktop window's place, size and fullscreen choice.
constexpr const char* kClaveVentana = "Ventana";

uint64_t FreshSeed() {
  std::random_device rd;
  return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

bool DiskAudioDriver() {
  const char* d = std::getenv("SDL_AUDIODRIVER");
  return d && std::strcmp(d, "disk") == 0;
}

}  // namespace

GameSession::GameSession(GameOptions options) : options_(std::move(options)) {
  seed_ = options_.services.seed ? *options_.services.seed : FreshSeed();
  options_.services.seed = seed_;
}

GameSession::~GameSession() {
  scripted_.reset();
  lockstep_.reset();
  // The game's objects go before the services they use: a leaderboard request still in
  // flight is cancelled on a client that is still there.
  if (engine_) {
    std::vector<eng::GameObject*> roots = engine_->roots();
    for (eng::GameObject* r : roots) engine_->DestroyImmediate(r);
  }
  if (services_) services_->Uninstall();
  // Closing the sound device waits for its last buffer: that wait runs beside the
  // window's close.
  if (audio_) audio_->BeginClose();
  window_.reset();
}

GameSession::ScratchFolder::~ScratchFolder() {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

bool GameSession::Open(const char* argv0, std::string* error) {
  // Without a window nothing turns SIGTERM or SIGINT into a close: the game's own
  // handler notes it from here on, and the run ends after the frame it came in.
  if (options_.headless) eng::StopSignals::Install();
  if (!options_.inputFile.empty() && !script_.LoadFile(options_.inputFile, error)) return false;
  if (!options_.replayFile.empty()) {
    // A recording brings its run's seed and room.
    replay_ = std::make_unique<Replay>();
    if (!replay_->Load(options_.replayFile, error)) return false;
    seed_ = replay_->seed;
    options_.services.seed = seed_;
    if (!options_.room.empty() && options_.room != replay_->room) {
      *error = "--room " + options_.room + ": the recording " + options_.replayFile + " was made in " +
               (replay_->room.empty() ? std::string("the menus") : replay_->room) + "; leave out --room";
      return false;
    }
    options_.room = replay_->room;
    // And the options its course depends on, the phone's screen above all.
    if (!options_.TakeRecorded(replay_->options, options_.replayFile, error)) return false;
  }

  // The game's sounds render on helper threads while the rest starts (the window, above
  // all, waits on the display and the graphics driver); the scene's build takes them.
  // A window's run starts them once SDL's video has started, see below.
  if (!options_.demo && options_.headless) content::GameScene::PrepareSounds();

  engine_ = std::make_unique<eng::Engine>(seed_);
  if (options_.gifFrames > 0)
    gif_ = std::make_unique<eng::GifRecorder>(
        eng::GifCaptureOptions{options_.gifPath, options_.gifFrames, options_.gifFrom, options_.gifStep});
  eng::Engine& engine = *engine_;

  // A headless run or a replay without --data-dir keeps its saves in memory (a replay
  // never plays over the player's own saved game); the platform services still want a
  // folder of their own, which is a fresh temporary one, never the player's.
  if ((options_.headless || replay_) && options_.services.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "laberinto-headless-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      *error = "no temporary folder for the headless run: " + std::string(std::strerror(errno));
      return false;
    }
    scratchDataDir_.path = pattern;
    options_.services.dataDir = pattern;
  }
  services_ = eng::PlatformServices::Create(options_.services, error);
  if (!services_) return false;
  eng::StartupTimes::Mark("options, engine, platform services (saved data opened)");

  // The screen before the services are installed: they put the advertising stand-in on
  // its UI.
  eng::Input* input = nullptr;
  if (options_.headless) {
    headlessInput_ = std::make_unique<eng::Input>();
    headlessInput_->Attach(engine);
    headlessUi_ = std::make_unique<eng::UiSystem>();
    headlessUi_->Attach(engine);
    headlessRenderer_ = std::make_unique<eng::HeadlessRenderer>();
    headlessRenderer_->Attach(engine);
    // A replay's scene is built on the screen its recording had.
    if (replay_ && !replay_->frames.empty()) headlessRenderer_->screen = replay_->frames.front().screen;
    // A phone's window takes the mouse as a touch: its recording is played back alike.
    if (replay_) headlessInput_->mouseAsTouch = options_.services.platform != eng::RuntimePlatform::LinuxPlayer;
    if (options_.gifFrames > 0 && !headlessRenderer_->DrawPixels(error)) return false;
    input = headlessInput_.get();
  } else {
    eng::SdlAppOptions w;
    w.title = game::GameTitle();
    w.fullscreen = options_.fullscreen;
    w.phone = options_.services.platform != eng::RuntimePlatform::LinuxPlayer;
    // The desktop's window is landscape and opens where the player left it; a phone
    // keeps its portrait.
    w.landscape = !w.phone && !options_.demo;
    if (!w.phone && !replay_) w.placement = SavedWindowPlacement();
    w.fullscreenGiven = options_.fullscreenGiven;
    if (replay_ && !replay_->frames.empty()) {
      // A replay's window opens at the recorded screen's size (shrunk to fit a smaller
      // display); whatever its size, the game draws on the recorded screen.
      w.landscape = false;
      w.width = replay_->frames.front().screen.width;
      w.height = replay_->frames.front().screen.height;
    }
    // Frame numbers of an input file count thirtieths of a second; otherwise the desktop
    // window draws at the display's rate, with VSync as the player chose it (a replay
    // keeps the pace of its recording, with no wait for the display).
    w.inputAtFrames = !options_.inputFile.empty();
    w.vsync = options_.vsync ? *options_.vsync : game::PreferenciaVSync::Leer(&services_->store());
    if (replay_) w.vsync = false;
    w.frameCap = options_.fpsCap;
    w.maxFrames = options_.frames;
    w.screenshotFrame = options_.screenshotFrame;
    w.screenshotPath = options_.screenshotPath;
    w.screenshotDir =
        options_.services.dataDir.empty() ? eng::DesktopPlatform::UserDataFolder() : options_.services.dataDir;
    if (!w.screenshotDir.empty()) w.screenshotDir += "/screenshots";
    w.onScreenshot = [this](const std::string& path, bool written) {
      game::AvisoCaptura::Mostrar(*engine_, path, written);
    };
    window_ = std::make_unique<eng::SdlApp>();
    // The animated capture ends the run with its last frame, unless --frames runs longer.
    if (options_.gifFrames > 0)
      w.onDrawn = [this](int64_t frame, double dt) {
        gif_->Frame(frame, dt, window_->renderer());
        return !(gif_->done() && options_.frames < 0);
      };
    // Not before: starting SDL's video may fork a helper process (the session bus's
    // launcher, with no desktop session), and a child forked while other threads are at
    // work can hang on a lock one of them held.
    if (!options_.demo) w.onVideoStarted = [] { content::GameScene::PrepareSounds(); };
    // A sound device keeps the time: each frame's delta is measured on its clock, so
    // the beat the world acts on never drifts from the beat the player hears (the
    // counted runs of the disk driver are held in step instead, see AudioLockstep).
    w.frameClock = [this] {
      if (audio_ && !lockstep_ && !audio_->silent()) return audio_->SmoothedTime();
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    if (!options_.recordFile.empty()) {
      recorder_ = std::make_unique<ReplayRecorder>();
      // The language as the run had it: the one given, or else the system's.
      std::map<std::string, std::string> course = {{"platform", eng::RuntimePlatformName(options_.services.platform)},
                                                   {"ads", options_.services.ads}};
      const eng::SystemLanguage lang = services_->platform().systemLanguage();
      if (!options_.services.lang.empty())
        course["lang"] = options_.services.lang;
      else if (lang != eng::SystemLanguage::Unknown)
        course["lang"] = eng::SystemLanguageName(lang);
      if (!recorder_->Open(options_.recordFile, seed_, options_.room, course, error)) return false;
      w.onFrame = [this](double dt) { recorder_->Frame(dt, engine_->services.render->screen); };
      w.onFocus = [this](bool focused) { recorder_->Focus(focused); };
    }
    if (!window_->Open(engine, w, error)) return false;
    input = &window_->input();
    if (recorder_) input->recorder = [this](const eng::Input::Event& e) { recorder_->Event(e); };
  }

  services_->Install(engine);
  eng::StartupTimes::Mark("services installed");
  if (engine.services.platform) {
    const std::string nota = LanguageNote(options_.services.lang, engine.services.platform->systemLanguage());
    if (!nota.empty()) eng::Log::Info(nota);
  }
  // A counted run stays a function of its options, input and the server's answers: each
  // request completes within the frame that sent it.
  if (options_.headless && engine.services.http) engine.services.http->SetCompletesInFrame(true);
  if (!scratchDataDir_.path.empty()) {
    memoryStore_ = std::make_unique<eng::MemoryKeyValueStore>();
    engine.services.store = memoryStore_.get();
  }
  // The player's keys, before the first frame reads the keyboard.
  game::TeclasDelJugador::Cargar(engine);

  std::string tried;
  std::string root = eng::Assets::FindRoot(eng::Assets::ExecutableDir(argv0), options_.dataPath, &tried);
  if (root.empty()) {
    *error = "no asset folder found (looked in " + tried + "); use --data-path DIR";
    return false;
  }
  assets_ = std::make_unique<eng::Assets>(root);
  engine.services.assets = assets_.get();

  if (!OpenAudio(error)) return false;
  eng::StartupTimes::Mark("sound device opened");

  scripted_ = std::make_unique<eng::ScriptedInput>(engine, *input);
  script_.ApplyTo(*scripted_);
  if (options_.frames >= 0 && script_.lastFrame() >= options_.frames)
    eng::Log::Warning(options_.inputFile + ": events after frame " + std::to_string(options_.frames - 1) +
                      " never happen (the run has " + std::to_string(options_.frames) + " frames)");

  if (!RegisterScene(error)) return false;
  eng::StartupTimes::Mark("service settings read, scene registered");
  // The minotaur as the window's icon, once the game's pictures are loaded.
  if (window_ && !options_.demo)
    if (const eng::Sprite* icon = assets_->GetSprite("minotauro_idle0")) window_->SetWindowIcon(*assets_, *icon);
  eng::StartupTimes::Mark("window icon");
  engine.scenes.LoadNow(0);
  eng::StartupTimes::Mark("first scene built");
  return true;
}

eng::WindowPlacement GameSession::SavedWindowPlacement() {
  eng::WindowPlacement p;
  eng::KeyValueStore& store = services_->store();
  if (!store.HasKey(kClaveVentana)) return p;
  const std::string text = store.GetString(kClaveVentana, "");
  if (!eng::WindowPlacement::Parse(text, &p))
    eng::Log::Warning("The saved window place \"" + text + "\" does not read; the window opens in its default place.");
  return p;
}

void GameSession::SaveWindowPlacement() {
  eng::KeyValueStore* store = engine_->services.store;
  if (!store || !window_ || window_->phone()) return;
  store->SetString(kClaveVentana, window_->placement().ToString());
  store->Save();
}

bool GameSession::OpenAudio(std::string* error) {
  eng::Engine& engine = *engine_;
  if (options_.headless) {
    audio_ = eng::Audio::OpenHeadless();
    audio_->Attach(engine);
    // Without --audio-out nobody hears a headless run: the mixer keeps every voice and
    // ramp where it would be, without summing a sample.
    if (options_.audioOut.empty()) audio_->SetUnheard(true);
    if (!options_.audioOut.empty()) {
      std::string why;
      if (!audio_->StartCapture(options_.audioOut, why)) {
        *error = why;
        return false;
      }
    }
    return true;
  }
  eng::AudioSettings settings;
  const bool disk = DiskAudioDriver();
  // A replay has the recording's frame lengths: the device keeps its own pace.
  const bool counted =
      (options_.frames >= 0 || options_.screenshotFrame >= 0) && !replay_;  // --record-gif alone keeps real time
  if (disk && counted) settings.bufferFrames = AudioLockstep::BufferFrames(settings.sampleRate, 30);
  audio_ = eng::Audio::OpenDevice(settings);
  audio_->Attach(engine);
  // The disk driver has no pace of its own: a counted run (the frames of tests) holds it
  // in step with the game's frames; otherwise the game follows its clock like any device's.
  if (disk && counted && audio_->backendName() == "sdl:disk")
    lockstep_ = std::make_unique<AudioLockstep>(engine, *audio_);
  return true;
}

bool GameSession::RegisterScene(std::string* error) {
  if (options_.demo) {
    if (!content::DemoScene::LoadAssets(*engine_, error)) return false;
    content::DemoScene::Register(*engine_);
    return true;
  }
  if (!content::GameScene::LoadAssets(*engine_, error)) return false;
  content::GameSceneOptions scene;
  if (!LoadServiceSettings(options_.settingsFile, options_.headless, &scene.servicios, error)) return false;
  scene.logOverlay = options_.logOverlay;
  // The default start goes through the loading screen (and the consent on a first
  // launch); --room goes straight into a run, for tests and tools.
  if (options_.room.empty()) {
    content::EscenaCargaOptions carga;
    carga.urlPolitica = scene.servicios.privacyPolicyUrl;
    content::EscenaCarga::Register(*engine_, carga);
  }
  // The name was checked with the options.
  if (!options_.room.empty()) scene.sala = game::DesdeNombre<game::SalaActual>(options_.room);
  content::GameScene::Register(*engine_, scene);
  return true;
}

void GameSession::HeadlessFrame() { engine_->Frame(kFrameTime); }

const eng::DrawList* GameSession::DrawHeadless() {
  if (!headlessRenderer_) return nullptr;
  headlessRenderer_->Draw(*engine_);
  return &headlessRenderer_->lastFrame();
}

int GameSession::Run() {
  int result = 0;
  if (options_.headless && options_.stdio) {
    // Commands on standard input, answers on standard output: nothing else is written
    // there (the log goes to standard error).
    StdioProtocol protocol(*this);
    protocol.Serve(std::cin, std::cout);
    if (int signal = eng::StopSignals::Received())
      std::fprintf(stderr, "laberinto: stopped by %s after %lld frames\n", eng::StopSignals::Name(signal),
                   static_cast<long long>(engine_->time.frameCount));
  } else if (options_.headless && replay_) {
    int64_t i = 0;
    for (const ReplayFrame& f : replay_->frames) {
      if (engine_->quitRequested() || eng::StopSignals::Received()) break;
      headlessRenderer_->screen = f.screen;
      for (bool focused : f.focus) engine_->SendApplicationFocus(focused);
      for (const eng::Input::Event& e : f.events) headlessInput_->PushRecorded(e);
      engine_->Frame(f.dt);
      ++i;
      CaptureHeadless(i, f.dt);
    }
    if (int signal = eng::StopSignals::Received())
      std::fprintf(stderr, "laberinto: stopped by %s after %lld frames\n", eng::StopSignals::Name(signal),
                   static_cast<long long>(i));
  } else if (options_.headless) {
    int64_t i = 0;
    for (; i < options_.frames && !engine_->quitRequested() && !eng::StopSignals::Received(); ++i) {
      HeadlessFrame();
      CaptureHeadless(i + 1, kFrameTime);
    }
    if (int signal = eng::StopSignals::Received())
      std::fprintf(stderr, "laberinto: stopped by %s after %lld frames\n", eng::StopSignals::Name(signal),
                   static_cast<long long>(i));
  } else if (replay_) {
    eng::Log::Info("Replaying " + options_.replayFile + ": " + std::to_string(replay_->frames.size()) + " frames");
    size_t i = 0;
    result = window_->RunReplay([&](double* dt, eng::Screen* screen) {
      if (i == replay_->frames.size()) return false;
      const ReplayFrame& f = replay_->frames[i++];
      for (bool focused : f.focus) engine_->SendApplicationFocus(focused);
      for (const eng::Input::Event& e : f.events) window_->input().PushRecorded(e);
      *dt = f.dt;
      *screen = f.screen;
      return true;
    });
    eng::Log::Info("Replay " + options_.replayFile + " ended after " + std::to_string(i) + " of " +
                   std::to_string(replay_->frames.size()) + " frames");
  } else {
    result = window_->Run();
    SaveWindowPlacement();
    if (recorder_ && !recorder_->Close()) result = 1;
  }
  if (gif_ && !gif_->Finish()) result = 1;
  if (lockstep_ && lockstep_->overshoots() > 0)
    eng::Log::Warning("The sound device ran ahead of the game in " + std::to_string(lockstep_->overshoots()) +
                      " frames.");
  if (!options_.dumpState.empty() && !WriteDump()) result = 1;
  return result;
}

void GameSession::CaptureHeadless(int64_t frame, double dt) {
  if (!gif_ || gif_->done()) return;
  if (frame >= gif_->options().first) headlessRenderer_->Draw(*engine_);
  gif_->Frame(frame, dt, *headlessRenderer_);
}

bool GameSession::WriteDump() {
  StateDump::RunInfo run;
  run.seed = seed_;
  run.room = options_.room;
  run.logTotal = log_.total();
  auto dump = StateDump::Build(*engine_, run, log_.Lines());
  std::string error;
  if (!StateDump::Write(dump, options_.dumpState, &error)) {
    std::fprintf(stderr, "laberinto: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace laberinto
