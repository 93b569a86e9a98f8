#pragma once
// Runs a game in a real window: SDL start-up, the window (resizable, sharp on
// high-density screens: a landscape 16:9 window at two thirds of the display's height
// on the desktop, 1280 × 720 on a 1080p screen; the phone's portrait 540 × 960 shrunk to
// fit a small display; or a place the player left it in), the renderer and fonts, and
// the frame loop:
//   events → Input (F11 and Alt+Enter toggle fullscreen; Alt+Enter never reaches the
//   game; F12 writes a PNG screenshot into the screenshot folder) → Engine::Frame(real
//   time) → drawing → pacing (FramePacer, no busy wait): a phone, or a run that counts
//   frames, sleeps to Time::targetFrameRate (30); the desktop window draws at the
//   display's rate with VSync, capped so it never spins. The frame times shown go to
//   the log when the loop ends.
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
#include "engine/platform/FrameClock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameTimes.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

struct SDL_Window;

namespace eng {

class Engine;
class Renderer;
class SdlRenderer;
class SdlInput;
class Assets;
struct Sprite;

// Where a window sits on the desktop and how big it is, in points, when not fullscreen.
struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
  bool valid() const { return width > 0 && height > 0; }
  // "x y width height fullscreen(0|1)"; false for any other text.
  static bool Parse(const std::string& text, WindowPlacement* out);
  std::string ToString() const;
};

struct SdlAppOptions {
  std::string title = "Laberinto";
  int width = 540, height = 960;  // window size in points (the portrait shape)
  bool landscape = false;         // a 16:9 window sized to the display instead
  bool fullscreen = false;
  // A place to open the window in, used when its middle lies on a display; its
  // fullscreen choice counts unless `fullscreenGiven` (on the command line).
  WindowPlacement placement;
  bool fullscreenGiven = false;
  bool phone = false;  // mouse as touch; frames at Time::targetFrameRate
  // Input at frame numbers (--input): frames at Time::targetFrameRate, as a phone's.
  bool inputAtFrames = false;
  // The desktop window's pacing: wait for the display's refresh (VSync), and draw at
  // most `frameCap` frames a second (0: the display's rate).
  bool vsync = true;
  int frameCap = 0;
  int64_t maxFrames = -1;        // stop after this many frames (-1: never)
  int64_t screenshotFrame = -1;  // write screenshotPath after this many frames, then stop
  std::string screenshotPath;
  std::string screenshotDir;  // where F12 writes (created when missing)
  // Told of every F12 screenshot: its file, and whether it was written.
  std::function<void(const std::string& path, bool written)> onScreenshot;
  // The clock whose seconds each frame's real delta is measured on (for example the
  // audio clock, so the game's time follows the sound); empty: the wall clock. Its
  // steps are smoothed with the wall clock's (FrameClock), and it never goes back.
  // Pacing always sleeps on the wall clock.
  std::function<double()> frameClock;
  // Called just before each frame runs, with its length (a recorded replay keeps it).
  std::function<void(double dt)> onFrame;
  // Told of the window gaining or losing the focus, as the game is (a recorded replay
  // keeps it).
  std::function<void(bool focused)> onFocus;
  // Called after each frame is drawn, with the frames drawn so far and that frame's
  // length (the animated capture reads the picture here); false ends the run.
  std::function<bool(int64_t frames, double dt)> onDrawn;
  // Called once SDL's video has started, before the window and its renderer are made:
  // the first moment helper threads may run (starting the video may fork a process).
  std::function<void()> onVideoStarted;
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
  // One frame of a recorded run: its length and the screen it had (its input events are
  // queued on input() by the caller). False once the recording is over.
  using ReplayStep = std::function<bool(double* dt, Screen* screen)>;
  // Plays a recorded run back in the window: each frame with its recorded length on its
  // recorded screen, drawn, and paced on the wall clock to those lengths, so the player
  // watches it at the speed it was played. The window's own input (keys, mouse, pad, F11,
  // F12, focus) is ignored; closing the window ends it early. Returns 0, or 1 when the
  // requested screenshot could not be written.
  int RunReplay(const ReplayStep& next);

  Input& input() { return input_; }
  UiSystem& ui() { return ui_; }
  Renderer& renderer();
  SDL_Window* window() const { return window_; }
  void ToggleFullscreen();
  bool fullscreen() const;
  bool phone() const { return options_.phone; }
  const FramePacer& pacer() const { return pacer_; }
  // The frame times of the window so far.
  const FrameTimes& frameTimes() const { return frameTimes_; }
  // Where the window is now: its windowed place and size (kept while fullscreen) and
  // whether it is fullscreen.
  WindowPlacement placement() const;
  // The landscape window's size for a display's usable area: 16:9 at two thirds of its
  // height, within 90% of its width (and never under 480 × 270).
  static void LandscapeSize(int usableWidth, int usableHeight, int* width, int* height);
  // Shows a picture of the asset store as the window's icon (scaled up without smoothing
  // to at least 64 pixels). False when the picture cannot be read.
  bool SetWindowIcon(const Assets& assets, const Sprite& picture);

 private:
  bool PumpEvents();  // false when asked to close
  bool CountsFrames() const;
  // Paces the loop for the display the window is on, with VSync when `vsync` and the
  // renderer can; tells the log when it changes.
  void ChoosePacing(bool vsync);
  void WriteF12Screenshot();
  // What every shown frame ends with, in a live run and a replay: the first picture's
  // line, the caller's look at the frame, the screenshot asked for (a failed one sets
  // `result` to 1), the game's quit. True when the loop ends with this frame.
  bool EndsWithFrame(int64_t frames, double dt, int* result);

  Engine* engine_ = nullptr;
  SdlAppOptions options_;
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
  Input input_;
  UiSystem ui_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlInput> sdlInput_;
  bool swallowReturn_ = false;
  bool replaying_ = false;    // RunReplay: only closing the window counts
  WindowPlacement windowed_;  // the last windowed place and size
  FrameClock frameClock_;
  FramePacer pacer_{FramePacer::Mode::Fixed, 30, false};
  FrameTimes frameTimes_;
  int displayHz_ = 0;
  void RememberWindowed();
};

}  // namespace eng
