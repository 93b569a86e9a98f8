#pragma once
// A picture: a region of one of the asset store's texture pages, with the point that
// sits on the object's position (pivot, 0..1 from the lower-left corner) and its pixel
// density in the world (pixelsPerUnit: 16 means a 16-pixel-wide picture is one tile).
// Pictures are made by the asset store (Assets) and live as long as it does; components
// keep plain pointers to them.
#include <string>

#include "engine/render/Geometry.h"

namespace eng {

struct Sprite {
  std::string name;
  int page = -1;  // texture page of the asset store
  RectInt rect;   // pixels of the page; y counts down from the page's top row
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 16;
  // Nine-slice borders in pixels (left, bottom, right, top) for user-interface images
  // that stretch; all 0 stretches the whole picture.
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  float worldWidth() const { return rect.width / pixelsPerUnit; }
  float worldHeight() const { return rect.height / pixelsPerUnit; }
  bool sliced() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

}  // namespace eng
