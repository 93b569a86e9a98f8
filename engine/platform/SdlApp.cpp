#include "engine/platform/SdlApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"
#include "engine/input/SdlInput.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

bool WindowPlacement::Parse(const std::string& text, WindowPlacement* out) {
  std::istringstream in(text);
  WindowPlacement p;
  int full = -1;
  std::string rest;
  if (!(in >> p.x >> p.y >> p.width >> p.height >> full) || (in >> rest)) return false;
  if (full != 0 && full != 1) return false;
  if (p.width < 1 || p.height < 1 || p.width > 100000 || p.height > 100000) return false;
  if (p.x < -100000 || p.x > 100000 || p.y < -100000 || p.y > 100000) return false;
  p.fullscreen = full == 1;
  *out = p;
  return true;
}

std::string WindowPlacement::ToString() const {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height) +
         " " + (fullscreen ? "1" : "0");
}

void SdlApp::LandscapeSize(int usableWidth, int usableHeight, int* width, int* height) {
  int h = usableHeight * 2 / 3;
  h = std::min(h, usableWidth * 9 / 10 * 9 / 16);
  h = std::max(h, 270);
  *height = h;
  *width = h * 16 / 9;
}

SdlApp::SdlApp() : renderer_(std::make_unique<SdlRenderer>()), sdlInput_(std::make_unique<SdlInput>()) {}

Renderer& SdlApp::renderer() { return *renderer_; }

SdlApp::~SdlApp() {
  ui_.Detach();
  input_.Detach();
  if (engine_ && engine_->services.render == renderer_.get()) engine_->services.render = nullptr;
  renderer_.reset();  // the renderer goes before its window
  sdlInput_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlApp::Open(Engine& engine, const SdlAppOptions& options, std::string* error) {
  engine_ = &engine;
  options_ = options;
  FontLocator::Fonts fonts;
  if (!FontLocator::Find(&fonts, error)) return false;
  StartupTimes::Mark("fonts found");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = std::string("the window system could not start: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  StartupTimes::Mark("SDL video and game controllers started");
  // Without a display SDL falls back to drivers that show nothing (offscreen, dummy):
  // the game would run on unseen. Those are for a caller that asks for them by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && !(asked && *asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    if (error)
      *error =
          "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a "
          "desktop session, or use --headless";
    return false;
  }
  if (options.onVideoStarted) options.onVideoStarted();
  int w = options.width, h = options.height;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_Rect usable;
  const bool haveDisplay = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0;
  if (haveDisplay && options.landscape) {
    LandscapeSize(usable.w, usable.h, &w, &h);
  } else if (haveDisplay) {
    // Keep the portrait shape, but fit a small display.
    float k = std::min(1.0f, std::min(usable.w * 0.95f / w, usable.h * 0.95f / h));
    w = static_cast<int>(w * k);
    h = static_cast<int>(h * k);
  }
  if (haveDisplay) {
    x = usable.x + (usable.w - w) / 2;
    y = usable.y + (usable.h - h) / 2;
  }
  bool fullscreen = options.fullscreen;
  if (options.placement.valid()) {
    // The place the player left the window in, while its middle lies on some display
    // (a monitor that is gone since leaves the default place).
    const WindowPlacement& p = options.placement;
    SDL_Point middle{p.x + p.width / 2, p.y + p.height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect b;
      if (SDL_GetDisplayBounds(i, &b) != 0 || !SDL_PointInRect(&middle, &b)) continue;
      x = p.x;
      y = p.y;
      w = std::min(p.width, b.w);
      h = std::min(p.height, b.h);
      break;
    }
    if (!options.fullscreenGiven) fullscreen = p.fullscreen;
  }
  // Hidden until its renderer is made: making one may remake the window (to give it a
  // GL surface), and a window shown, hidden and shown again flickers and drops a press
  // that lands in between.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
  if (!window_) {
    if (error) *error = std::string("the window could not be opened: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 240);
  StartupTimes::Mark("window created");
  windowed_ = {x, y, w, h, false};
  if (!fullscreen) RememberWindowed();
  if (!renderer_->Open(window_, fonts, error)) return false;
  StartupTimes::Mark("text fonts opened");
  SDL_ShowWindow(window_);
  StartupTimes::Mark("window shown");
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) renderer_->screen.dpi = ddpi;
  Log::Info(std::string("Window ") + std::to_string(renderer_->screen.width) + "x" +
            std::to_string(renderer_->screen.height) + " pixels, renderer " + renderer_->rendererName());
  input_.mouseAsTouch = options.phone;
  input_.keyLabeler = &SdlInput::LabelOf;
  renderer_->fullscreenSwitch = [this](bool on) {
    if (on != this->fullscreen()) ToggleFullscreen();
  };
  input_.Attach(engine);
  ui_.Attach(engine);
  renderer_->Attach(engine);
  renderer_->vsync = options.vsync;
  renderer_->vsyncSwitch = [this](bool on) { ChoosePacing(on); };
  ChoosePacing(options.vsync);
  return true;
}

bool SdlApp::CountsFrames() const {
  return options_.phone || options_.inputAtFrames || options_.maxFrames >= 0 || options_.screenshotFrame >= 0;
}

void SdlApp::ChoosePacing(bool vsync) {
  FramePacer::Wish w;
  w.countsFrames = CountsFrames();
  w.targetFrameRate = engine_->time.targetFrameRate;
  w.frameCap = options_.frameCap;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  displayHz_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  w.displayHz = displayHz_;
  w.vsync = false;
  if (!w.countsFrames) {
    w.vsync = renderer_->RequestVSync(vsync) && vsync;
    if (vsync && !w.vsync)
      Log::Warning("The renderer cannot wait for the display's refresh (VSync): frames are capped.");
  }
  const FramePacer next = FramePacer::For(w);
  const bool changed = frameTimes_.frames() == 0 || next.mode() != pacer_.mode() || next.rate() != pacer_.rate() ||
                       next.vsync() != pacer_.vsync();
  if (!changed) return;
  pacer_ = next;
  pacer_.Start(SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency()));
  Log::Info(pacer_.Describe(displayHz_));
}

bool SdlApp::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlApp::RememberWindowed() {
  if (!window_ || fullscreen()) return;
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlacement SdlApp::placement() const {
  WindowPlacement p = windowed_;
  p.fullscreen = fullscreen();
  return p;
}

void SdlApp::ToggleFullscreen() {
  bool full = fullscreen();
  if (!full) RememberWindowed();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  renderer_->RefreshScreenSize();
}

bool SdlApp::SetWindowIcon(const Assets& assets, const Sprite& picture) {
  if (!window_ || picture.page < 0 || picture.page >= static_cast<int>(assets.pages().size())) return false;
  const TexturePage& page = assets.pages()[static_cast<size_t>(picture.page)];
  const int w = picture.rect.width, h = picture.rect.height;
  if (w <= 0 || h <= 0 || picture.rect.x + w > page.width || picture.rect.y + h > page.height) return false;
  const int k = std::max(1, 64 / std::max(w, h));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * k, h * k, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!s) return false;
  for (int y = 0; y < h * k; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w * k; ++x)
      row[x] = page.rgba[static_cast<size_t>((picture.rect.y + y / k) * page.width + picture.rect.x + x / k)];
  }
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
  return true;
}

void SdlApp::WriteF12Screenshot() {
  std::string dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&now, &tmv);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
  std::string path = (std::filesystem::path(dir) / ("laberinto-" + std::string(stamp) + ".png")).string();
  for (int n = 2; std::filesystem::exists(path, ec); ++n)
    path =
        (std::filesystem::path(dir) / ("laberinto-" + std::string(stamp) + "-" + std::to_string(n) + ".png")).string();
  const bool written = renderer_->SaveScreenshot(path);
  if (options_.onScreenshot) options_.onScreenshot(path, written);
}

bool SdlApp::PumpEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (replaying_) continue;  // a replay plays the recording's input, never the window's
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->RefreshScreenSize();
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED))
      RememberWindowed();
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      SDL_Scancode sc = e.key.keysym.scancode;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (sc == SDL_SCANCODE_F11) ToggleFullscreen();
      if (sc == SDL_SCANCODE_F12) WriteF12Screenshot();
      if (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)) {
        ToggleFullscreen();
        swallowReturn_ = true;  // Alt+Enter belongs to the window, not to the game
        continue;
      }
    }
    if (e.type == SDL_KEYUP && swallowReturn_ &&
        (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
      swallowReturn_ = false;
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.repeat && swallowReturn_ && e.key.keysym.scancode == SDL_SCANCODE_RETURN)
      continue;
    // A window moved to another display takes up that display's rate.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ChoosePacing(renderer_->vsync);
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
      const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      if (options_.onFocus) options_.onFocus(focused);
      engine_->SendApplicationFocus(focused);
    }
    sdlInput_->Handle(e, input_, window_, renderer_->screen.width, renderer_->screen.height);
  }
  return open;
}

int SdlApp::Run() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto wall = [&] { return SDL_GetPerformanceCounter() / freq; };
  // The frames' time: the wall clock's steady steps, held to the followed clock.
  auto clock = [&] {
    const double w = wall();
    return frameClock_.Read(w, options_.frameClock ? options_.frameClock() : w);
  };
  double last = clock();
  pacer_.Start(wall());
  int64_t frames = 0;
  int result = 0;
  while (true) {
    if (!PumpEvents()) break;
    sdlInput_->SyncTextInput(input_);
    double now = clock();
    double dt = now > last ? now - last : 0.0;
    if (now > last) last = now;
    // Tests that count frames want frames of the nominal length, whatever the machine.
    if (options_.maxFrames >= 0 || options_.screenshotFrame >= 0) dt = 1.0 / std::max(1, engine_->time.targetFrameRate);
    if (options_.onFrame) options_.onFrame(dt);
    engine_->Frame(dt);
    renderer_->Draw(*engine_);
    frameTimes_.Shown(wall());
    ++frames;
    if (EndsWithFrame(frames, dt, &result)) break;
    if (options_.maxFrames >= 0 && frames >= options_.maxFrames) break;
    // A loop at a fixed rate follows the rate the game asks for.
    if (pacer_.mode() == FramePacer::Mode::Fixed) pacer_.SetRate(engine_->time.targetFrameRate);
    const double wait = pacer_.Wait(wall());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  if (frameTimes_.frames() > 1) Log::Info("Frames shown: " + frameTimes_.Summary());
  return result;
}

bool SdlApp::EndsWithFrame(int64_t frames, double dt, int* result) {
  // Outside tools that drive the window wait for this line rather than for a guess. It
  // goes straight to the standard error, not into the game's log: it tells of this
  // process's window, not of the game's state, and a replay of the run has no window.
  if (frames == 1) std::fputs("First picture shown\n", stderr);
  if (options_.onDrawn && !options_.onDrawn(frames, dt)) return true;
  if (options_.screenshotFrame >= 0 && frames >= options_.screenshotFrame) {
    if (!renderer_->SaveScreenshot(options_.screenshotPath)) *result = 1;
    return true;
  }
  return engine_->quitRequested();
}

int SdlApp::RunReplay(const ReplayStep& next) {
  replaying_ = true;
  // The game's fullscreen switch only tells the screen, as headless: the recording's own
  // screen follows on the next frame.
  renderer_->fullscreenSwitch = [this](bool on) { renderer_->screen.fullScreen = on; };
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  double start = now();
  double due = 0;  // seconds of the recording played so far
  int64_t frames = 0;
  int result = 0;
  while (PumpEvents()) {
    double dt = 0;
    Screen screen = renderer_->screen;
    if (!next(&dt, &screen)) break;
    renderer_->HoldScreen(screen);
    engine_->Frame(dt);
    renderer_->Draw(*engine_);
    ++frames;
    if (EndsWithFrame(frames, dt, &result)) break;
    // Each frame ends as long after the start as it did in the recording; a machine that
    // falls far behind goes on from where it is instead of rushing to catch up.
    due += dt;
    const double t = now() - start;
    if (t > due + 0.25)
      start = now() - due;
    else if (due > t)
      SDL_Delay(static_cast<Uint32>((due - t) * 1000));
  }
  replaying_ = false;
  return result;
}

}  // namespace eng
