#pragma once
// Settings shared by a whole user-interface subtree: alpha multiplies the alpha of every
// graphic below (fades), interactable = false makes its widgets ignore the pointer and
// blocksRaycasts = false lets the hit test pass through it. Nested groups multiply.
#include "engine/core/Behaviour.h"

namespace eng {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace eng
