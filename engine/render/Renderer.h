#pragma once
// The drawing service (engine.services.render). Drawing follows Engine::Frame and only
// reads the scene: for each enabled camera by depth, its viewport is cleared and every
// visible sprite and line inside it is drawn in sorting order (SortingLayers); then the
// user-interface canvases are drawn over the whole screen in order of their sorting
// order (see engine/ui/UiSystem.h). Backends: the SDL window (engine/render/SdlRenderer)
// and a headless one that records what would be drawn (HeadlessRenderer), for tests.
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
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
  // Text measuring for label layout (the real font in SDL, a fixed-width stand-in headless).
  virtual TextMeasurer& text() = 0;
};

}  // namespace eng
