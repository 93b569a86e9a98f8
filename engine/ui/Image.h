#pragma once
// A picture on a canvas, stretched to its rect (nine-sliced when the picture has
// borders), tinted by its colour; with no picture a solid rectangle of the colour.
// fillAmount (0..1) shows only part of it: Horizontal fills from the left (or right with
// fillOrigin 1), Vertical from the bottom (or top), Radial360 sweeps clockwise from the
// top. preserveAspect fits the picture inside the rect without stretching it.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  const Sprite* sprite = nullptr;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // clamped to 0..1 when drawn
  int fillOrigin = 0;
  bool preserveAspect = false;
  // Canvas units per picture pixel for the borders of a nine-sliced picture.
  float sliceScale = 1;
};

}  // namespace eng
