/*
 * Builds the draw list of each frame and keeps it for inspection; once DrawPixels has succeeded,
 * Draw also paints that same list into memory, where ReadPixels finds it.
 */
#include "engine/render/HeadlessRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlOffscreen.h"

namespace eng {

// Constructor and destructor are defined here because unique_ptr needs the whole SdlOffscreen
// type, which the header only declares.
HeadlessRenderer::HeadlessRenderer() = default;
HeadlessRenderer::~HeadlessRenderer() = default;

void HeadlessRenderer::Attach(Engine& engine) { engine.services.render = this; }

void HeadlessRenderer::Draw(Engine& engine) {
  SceneDrawer::Build(engine, screen, sortingLayers, text(), &last_, &gathered_);
  if (pixels_) pixels_->Paint(engine, last_, screen);
  ++frames_;
}

bool HeadlessRenderer::DrawPixels(std::string* error) {
  if (pixels_) return true;
  // Stored only once it has opened, so after a failure ReadPixels stays false and DrawPixels can
  // be tried again.
  auto pixels = std::make_unique<SdlOffscreen>();
  if (!pixels->Open(error)) return false;
  pixels_ = std::move(pixels);
  return true;
}

bool HeadlessRenderer::ReadPixels(PixelImage* out) { return pixels_ && pixels_->Read(out); }

bool HeadlessRenderer::SaveScreenshot(const std::string& path) {
  Log::Warning("No screenshot in headless mode: " + path + " not written");
  return false;
}

}  // namespace eng
