#pragma once
// The drawing service (engine.services.render). Drawing follows Engine::Frame and only
// reads the scene: for each enabled camera by depth, its viewport is cleared and every
// visible sprite and line inside it is drawn in sorting order (SortingLayers); then the
// user-interface canvases are drawn over the whole screen in order of their sorting
// order (see engine/ui/UiSystem.h). Backends: the SDL window (engine/render/SdlRenderer)
// and a headless one that records what would be drawn (HeadlessRenderer), for tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/PixelFont.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"

namespace eng {

class Engine;
class TextMeasurer;

class Renderer {
 public:
  virtual ~Renderer() = default;

  Screen screen;
  SortingLayers sortingLayers;

  // Draws the current scene (cameras, then canvases) and shows it.
  virtual void Draw(Engine& engine) = 0;
  // Writes the last drawn frame as a PNG. False (and a log line) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // Reads the last drawn frame's pixels, the very picture SaveScreenshot writes (the
  // animated capture takes its frames here). False when the backend has no pixels.
  virtual bool ReadPixels(PixelImage* out) {
    (void)out;
    return false;
  }
  // Text measuring for label layout (the real font in SDL, a fixed-width stand-in headless;
  // the pixel font over either once one is set).
  virtual TextMeasurer& text() = 0;
  // Switches the window to fullscreen or back: the window runner supplies the switch;
  // without one (headless) only screen.fullScreen records the choice.
  std::function<void(bool)> fullscreenSwitch;
  void SetFullscreen(bool on) {
    if (fullscreenSwitch)
      fullscreenSwitch(on);
    else
      screen.fullScreen = on;
  }
  // The player's choice of waiting for the display's refresh to show a frame (VSync).
  // The window runner supplies the switch, which paces its frames by it where the
  // display sets the pace (not on a phone); without one (headless) only `vsync`
  // records the choice.
  bool vsync = true;
  std::function<void(bool)> vsyncSwitch;
  void SetVSync(bool on) {
    vsync = on;
    if (vsyncSwitch) vsyncSwitch(on);
  }

  // From now on every label and overlay is laid out and drawn with `font`, and what it
  // lacks with the backend's own text (nullptr goes back to that alone).
  void SetPixelFont(std::shared_ptr<const PixelFont> font) {
    pixelText_ = font ? std::make_unique<PixelFontText>(std::move(font), &baseText()) : nullptr;
  }

 protected:
  // The backend's own text; a backend whose text() shows the pixel font over it when one
  // is set overrides this with its own measurer.
  virtual TextMeasurer& baseText() { return text(); }
  std::unique_ptr<PixelFontText> pixelText_;
};

}  // namespace eng
