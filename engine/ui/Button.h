#pragma once
// A clickable widget: a press that is released over the button (or a child of it) calls
// onClick once; released elsewhere it does nothing. Not interactable: no clicks.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  void OnPointerUp(Vec2 screen, bool stillOver) override;
};

}  // namespace eng
