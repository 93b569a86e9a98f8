/*
 * Decides whether a widget takes input, by walking up to its canvas, and picks the tint from that
 * and the press state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* g = &gameObject(); g; g = g->parent()) {
    // A disabled group blocks nothing, and groups above the nearest canvas are not asked.
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->interactable) return false;
    if (g->GetComponent<Canvas>()) break;
  }
  return true;
}

Color Selectable::TintColor() const {
  // Checked first, so disabled wins over pressed.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::Start() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

}  // namespace eng
