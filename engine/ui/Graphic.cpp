/*
 * Gives a graphic its rect and its faded colour, found by walking up the object tree on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::EffectiveColor() const {
  Color c = color;
  for (const GameObject* g = &gameObject(); g; g = g->parent()) {
    // The graphic's own object counts too, and so does a group on the canvas object, because the
    // stop comes after. Two groups of 0.5 leave a quarter of the alpha.
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) c.a *= cg->alpha;
    if (g->GetComponent<Canvas>()) break;
  }
  return c;
}

void Graphic::Awake() {
  if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace eng
