#pragma once
// A small engine with the media services of tests: input, the UI system and the
// headless renderer, attached in the order the real runner uses.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/UiSystem.h"

namespace media_test {

struct MediaWorld {
  eng::Engine engine;
  eng::Input input;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  MediaWorld() {
    input.Attach(engine);
    ui.Attach(engine);
    renderer.Attach(engine);
  }
  void Frame() { engine.Frame(1.0 / 30.0); }
};

}  // namespace media_test
