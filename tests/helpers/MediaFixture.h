#pragma once
// A small engine with the media services of tests: input, the UI system and the
// headless renderer, attached in the order the real runner uses.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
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

// The media world with a phone-sized canvas and scripted pointer and keys, for widgets.
struct UiWorld : MediaWorld {
  eng::GameObject* root;
  eng::ScriptedInput script{engine, input};
  UiWorld() { root = &eng::UiBuilder::MakeCanvas(engine, "C", {540, 960}, 0)->gameObject(); }
  eng::Button* MakeButton(const char* name, eng::Vec2 centre, int* clicks) {
    eng::Button* b = eng::UiBuilder::MakeButton(engine, root, name, {0, 0}, centre, {100, 50}, nullptr, name, 20,
                                                eng::Color::Black());
    b->GetComponent<eng::RectTransform>()->pivot = {0.5f, 0.5f};
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
};

}  // namespace media_test
