#pragma once
// Runs a game in a real window: SDL start-up, a portrait window (540 × 960 by default,
// resizable, sharp on high-density screens, shrunk to fit a small display), the
// renderer and fonts, and the frame loop:
//   events → Input (F11 and Alt+Enter toggle fullscreen; Alt+Enter never reaches the
//   game; F12 writes a PNG screenshot into the screenshot folder) → Engine::Frame(real
//   time) → drawing → pacing to Time::targetFrameRate by sleeping (no busy wait).
// Closing the window or Engine::Quit ends the loop. For tests: maxFrames stops after
// that many frames; screenshotFrame writes `screenshotPath` after that frame is drawn
// and then ends the loop. In phone mode the mouse acts as touch 0.
// Input, the UI system and the renderer are owned here and attached to the engine in
// Open, in that order (input first, so the UI's routing sees this frame's events).
// This header includes no SDL header, so app/ can start a window without SDL's include path.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

struct SDL_Window;

namespace eng {

class Engine;
class Renderer;
class SdlRenderer;
class SdlInput;
class Assets;
struct Sprite;

struct SdlAppOptions {
  std::string title = "Laberinto";
  int width = 540, height = 960;  // window size in points
  bool fullscreen = false;
  bool phone = false;            // mouse as touch
  int64_t maxFrames = -1;        // stop after this many frames (-1: never)
  int64_t screenshotFrame = -1;  // write screenshotPath after this many frames, then stop
  std::string screenshotPath;
  std::string screenshotDir;  // where F12 writes (created when missing)
  // The clock whose seconds each frame's real delta is measured on (for example the
  // audio clock, so the game's time follows the sound); empty: the wall clock. A clock
  // that goes backwards gives a delta of 0. Pacing always sleeps on the wall clock.
  std::function<double()> frameClock;
};

class SdlApp {
 public:
  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Starts SDL, opens the window and the renderer, finds the fonts and attaches input,
  // UI and renderer to `engine`. False with a message (no display, no font, ...).
  bool Open(Engine& engine, const SdlAppOptions& options, std::string* error);
  // Runs frames until the window closes or the engine asks to quit. Returns 0, or 1
  // when a requested screenshot could not be written.
  int Run();

  Input& input() { return input_; }
  UiSystem& ui() { return ui_; }
  Renderer& renderer();
  SDL_Window* window() const { return window_; }
  void ToggleFullscreen();
  // Shows a picture of the asset store as the window's icon (scaled up without smoothing
  // to at least 64 pixels). False when the picture cannot be read.
  bool SetWindowIcon(const Assets& assets, const Sprite& picture);

 private:
  bool PumpEvents();  // false when asked to close
  void WriteF12Screenshot();

  Engine* engine_ = nullptr;
  SdlAppOptions options_;
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
  Input input_;
  UiSystem ui_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlInput> sdlInput_;
  bool swallowReturn_ = false;
};

}  // namespace eng
