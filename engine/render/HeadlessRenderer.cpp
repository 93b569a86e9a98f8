#include "engine/render/HeadlessRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SceneDrawer.h"

namespace eng {

void HeadlessRenderer::Attach(Engine& engine) { engine.services.render = this; }

void HeadlessRenderer::Draw(Engine& engine) {
  SceneDrawer::Build(engine, screen, sortingLayers, text(), &last_);
  ++frames_;
}

bool HeadlessRenderer::SaveScreenshot(const std::string& path) {
  Log::Warning("No screenshot in headless mode: " + path + " not written");
  return false;
}

}  // namespace eng
