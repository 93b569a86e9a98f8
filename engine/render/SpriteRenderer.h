#pragma once
// Draws a picture at its object's place in the world. The object's world position is
// where the picture's pivot sits, its world rotation turns the picture about the view
// axis and its world scale stretches it (a negative scale mirrors, like flipX / flipY).
// Visible while the component is enabled and its object active in the hierarchy; with
// no picture nothing is drawn. `color` tints the picture (multiplied per channel) and
// its alpha fades it. Drawing order: sorting layer, then sortingOrder, then scene order
// (see SortingLayers).
#include <cstdint>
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
  // rotation, scale and flips applied). Empty picture: all at the position. Kept until
  // the object moves (or a parent does) or the picture's size, pivot or flips change:
  // the tiles of a room are worked out once, not every frame.
  void WorldCorners(Vec3 out[4]) const;

 private:
  struct Corners {
    uint64_t worldVersion = 0;             // of the object, when worked out (0: never)
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the picture's corners about its object
    Vec3 world[4];
  };
  mutable Corners corners_;
};

}  // namespace eng
