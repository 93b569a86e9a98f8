#pragma once
// The camera rig as the game scene lays it out (CamPadre > Main Camera with Camera,
// CamRatio and CamEffects), over a screen of a chosen size and a chosen platform.
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CamEffects.h"
#include "game/camera/CamRatio.h"
#include "game/core/TempoManager.h"

namespace cameratest {

using game::CamEffects;
using game::CamRatio;

// A screen of a chosen size; nothing is drawn.
class ScreenOnly : public eng::Renderer {
 public:
  void Draw(eng::Engine&) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  eng::TextMeasurer& text() override { std::abort(); }
};

struct Rig {
  eng::Engine e;
  ScreenOnly screen;
  eng::HeadlessPlatform platform;
  eng::GameObject* rig = nullptr;
  eng::Camera* cam = nullptr;
  CamRatio* ratio = nullptr;
  CamEffects* effects = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::GameObject* pad = nullptr;

  Rig(int w, int h, eng::RuntimePlatform p, float dpi = 160) {
    screen.screen = {w, h, dpi};
    platform.runtimePlatform = p;
    platform.screenDpi = dpi;
    e.services.render = &screen;
    e.services.platform = &platform;
    eng::ConstructionScope scope(e);
    e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    rig = e.CreateObject("CamPadre");
    eng::GameObject* c = e.CreateObject("Main Camera", rig);
    c->tag = "MainCamera";
    c->SetLocalPosition({0, 0, -10});
    cam = c->AddComponent<eng::Camera>();
    ratio = c->AddComponent<CamRatio>();
    effects = c->AddComponent<CamEffects>();
    canvas = e.CreateObject("Canvas")->AddComponent<eng::Canvas>();
    pad = e.CreateObject("Cruceta");
    ratio->canvasScaler = canvas;
    ratio->cruceta = pad;
  }
  ~Rig() {
    if (auto* t = game::TempoManager::instance.get()) e.DestroyImmediate(&t->gameObject());
  }
  void Frames(int n) { eng::HeadlessDriver(e).RunFrames(n); }
};

}  // namespace cameratest
