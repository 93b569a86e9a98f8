#pragma once
// Draws a picture at its object's place in the world. The object's world position is
// where the picture's pivot sits, its world rotation turns the picture about the view
// axis and its world scale stretches it (a negative scale mirrors, like flipX / flipY).
// Visible while the component is enabled and its object active in the hierarchy; with
// no picture nothing is drawn. `color` tints the picture (multiplied per channel) and
// its alpha fades it. Drawing order: sorting layer, then sortingOrder, then scene order
// (see SortingLayers).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Behaviour {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The picture's corners in the world, lower-left first, counter-clockwise (with
  // rotation, scale and flips applied). Empty picture: all at the position.
  void WorldCorners(Vec3 out[4]) const;
};

}  // namespace eng
