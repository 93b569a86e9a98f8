#pragma once
// Keeps a canvas's whole reference box on the screen whatever its shape: on a screen
// wider than the box's shape the canvas matches the height, on a taller one the width.
// For panels laid out once for a phone held upright that must also fit a desktop window.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace content {

class AjusteDeCanvas : public eng::Behaviour {
 public:
  void Awake() override { Ajustar(); }
  void LateUpdate() override { Ajustar(); }

 private:
  void Ajustar() {
    auto* canvas = GetComponent<eng::Canvas>();
    eng::Renderer* r = engine().services.render;
    if (!canvas || !r || r->screen.height <= 0) return;
    const float caja = canvas->referenceResolution.x / canvas->referenceResolution.y;
    canvas->matchWidthOrHeight = r->screen.aspect() > caja ? 1.0f : 0.0f;
  }
};

}  // namespace content
