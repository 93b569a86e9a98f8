/*
 * Works out the canvas scale from the current screen on each call, so a resize needs no notice,
 * and registers the canvas with the UI system while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
Screen ScreenOf(const Engine& e) { return e.services.render ? e.services.render->screen : Screen{}; }
}  // namespace

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return 1;
  Screen s = ScreenOf(engine());
  // log2 needs positive ratios; without a usable size the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1;
  float lw = std::log2(s.width / referenceResolution.x);
  float lh = std::log2(s.height / referenceResolution.y);
  float m = std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight));
  // With 540x960 as reference, a 1080x960 screen gives lw = 1 and lh = 0: match 0 scales by 2,
  // match 1 by 1, and 0.5 by about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::size() const {
  Screen s = ScreenOf(engine());
  float sf = scaleFactor();
  return {s.width / sf, s.height / sf};
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  if (auto* ui = engine().services.ui) {
    // Taken anew on every enable, before registering.
    enableOrder_ = ui->NextEnableOrder();
    ui->Register(this);
  }
}

void Canvas::OnDisable() {
  if (auto* ui = engine().services.ui) ui->Unregister(this);
}

}  // namespace eng
