#pragma once
// One run of the game binary, from the options to the end: the engine and its seed,
// the platform services, the asset store, the sound, the input (keyboard and pad, plus
// the scripted keys of --input), a window or the headless frame loop, the game scene
// started in the asked room, and at the end the state dump.
//
// Order of start-up: the window (or the headless renderer, input and UI) is opened
// before the platform services are installed, so the advertising stand-in finds the
// UI it draws on; the sound is attached before the scene is built, so the rune track
// finds it in its Start. The game's sounds (the five packs, the speakers' voices) render
// on helper threads from the moment SDL's video has started (headless: at once) while the
// window and the renderer are made; the scene's build takes them, waiting for any not
// done. At the end the sound device closes beside the window. A headless run without --data-dir keeps its saves in
// memory and never touches the player's saved game.
//
// In a window each frame's delta is measured on the sound device's clock (smoothed
// between its buffers), so game time follows the sound. SDL's disk audio driver
// (SDL_AUDIODRIVER=disk) has no pace of its own; a counted run (--frames or
// --screenshot-at) then lets it mix exactly one frame's worth of sound per game frame
// (AudioLockstep), so the capture lines up with the game frame by frame.
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/platform/SdlApp.h"

namespace eng {
class Assets;
class Audio;
class Input;
class UiSystem;
class HeadlessRenderer;
struct DrawList;
class SdlApp;
class PlatformServices;
class ScriptedInput;
class MemoryKeyValueStore;
class GifRecorder;
}  // namespace eng

namespace laberinto {
struct Replay;
class ReplayRecorder;

class AudioLockstep;

class GameSession {
 public:
  explicit GameSession(GameOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Everything up to the first frame: false with `error` set when something the run
  // needs is missing (no asset folder, a bad input file, no window system, ...).
  bool Open(const char* argv0, std::string* error);
  // Runs the frames (until --frames, the window closes or the game quits) and writes
  // the dump. Returns the process's exit code: 0, or 1 when the screenshot, the
  // animated capture or the dump could not be written.
  int Run();

  // For benchmarks and tests: the engine, one headless frame, and the window runner
  // (null headless). A headless frame builds no picture: nothing the game does depends
  // on one, so the draw list is built only when DrawHeadless asks for it (null in a
  // window).
  eng::Engine& engine() { return *engine_; }
  void HeadlessFrame();
  const eng::DrawList* DrawHeadless();
  eng::SdlApp* window() { return window_.get(); }
  const GameOptions& options() const { return options_; }
  uint64_t seed() const { return seed_; }
  // The scripted input backend (the input file's events, the stepping protocol's keys).
  eng::ScriptedInput& scripted() { return *scripted_; }
  // The newest log lines of the run (at most kDumpLogLines), as the dump shows them, and
  // how many lines the run has logged in all.
  static constexpr size_t kDumpLogLines = 1000;
  std::vector<eng::LogCapture::Line> logLines() const { return log_.Lines(); }
  uint64_t logTotal() const { return log_.total(); }

 private:
  bool OpenAudio(std::string* error);
  // The desktop window's place, size and fullscreen choice, kept with the saved settings.
  eng::WindowPlacement SavedWindowPlacement();
  void SaveWindowPlacement();
  bool RegisterScene(std::string* error);
  bool WriteDump();
  // After a headless frame: draws it for the animated capture when one is running.
  void CaptureHeadless(int64_t frame, double dt);

  // The headless run's own data folder, removed when everything else is gone.
  struct ScratchFolder {
    std::string path;
    ~ScratchFolder();
  };

  GameOptions options_;
  uint64_t seed_ = 0;
  ScratchFolder scratchDataDir_;
  eng::LogCapture log_{kDumpLogLines};  // the newest lines of the run, for the dump
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::SdlApp> window_;
  std::unique_ptr<eng::Input> headlessInput_;
  std::unique_ptr<eng::UiSystem> headlessUi_;
  std::unique_ptr<eng::HeadlessRenderer> headlessRenderer_;
  std::unique_ptr<eng::PlatformServices> services_;
  std::unique_ptr<eng::MemoryKeyValueStore> memoryStore_;
  std::unique_ptr<eng::Assets> assets_;
  std::unique_ptr<eng::Audio> audio_;
  std::unique_ptr<AudioLockstep> lockstep_;
  std::unique_ptr<eng::ScriptedInput> scripted_;
  eng::InputScript script_;
  std::unique_ptr<Replay> replay_;            // --replay
  std::unique_ptr<ReplayRecorder> recorder_;  // --record
  std::unique_ptr<eng::GifRecorder> gif_;     // --record-gif
};

}  // namespace laberinto
