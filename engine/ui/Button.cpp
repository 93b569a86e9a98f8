/*
 * Interactability is tested at release, so a button disabled mid-press stays silent.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerUp(Vec2 /*screen*/, bool stillOver) {
  if (stillOver && IsInteractable()) onClick.Invoke();
}

}  // namespace eng
