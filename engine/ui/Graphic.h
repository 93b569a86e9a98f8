#pragma once
// The base of everything drawn on a canvas (images and labels): a colour with alpha and
// whether the hit test sees it (raycastTarget). Drawn while enabled and active in the
// hierarchy; its rect is the RectTransform of its object (added on Awake when missing).
#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"

namespace eng {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // color × the alpha of the CanvasGroups above.
  Color EffectiveColor() const;
  void Awake() override;
};

}  // namespace eng
