#pragma once
// The renderer of tests and of the headless game: it builds every frame's draw list
// (so tests can check what would be drawn, and in which order) but draws no pixels.
// Text is measured with the fixed-width measurer. Attach sets engine.services.render.
// With DrawPixels it also paints every frame into memory (for a headless capture).
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextMeasurer.h"

namespace eng {

class SdlOffscreen;

class HeadlessRenderer : public Renderer {
 public:
  HeadlessRenderer();
  ~HeadlessRenderer() override;
  void Attach(Engine& engine);
  void Draw(Engine& engine) override;
  // Headless frames have no pixels: always false, with a log line.
  bool SaveScreenshot(const std::string& path) override;
  // From now on each Draw also paints the frame's pixels, for ReadPixels. False with a
  // message when the offscreen drawing cannot start (no font).
  bool DrawPixels(std::string* error);
  bool ReadPixels(PixelImage* out) override;
  TextMeasurer& text() override { return pixelText_ ? static_cast<TextMeasurer&>(*pixelText_) : measurer_; }
  const DrawList& lastFrame() const { return last_; }

 protected:
  TextMeasurer& baseText() override { return measurer_; }

 public:
  int framesDrawn() const { return frames_; }

 private:
  FixedWidthMeasurer measurer_;
  DrawList last_;
  SceneDrawer::Gathered gathered_;
  int frames_ = 0;
  std::unique_ptr<SdlOffscreen> pixels_;
};

}  // namespace eng
