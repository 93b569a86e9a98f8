#pragma once
// The layout rectangle of a user-interface object, relative to its parent's rectangle
// (the canvas's for the top objects), in canvas units (see Canvas).
//  - anchorMin / anchorMax: corners of the anchor box as fractions of the parent's rect
//    (equal anchors pin a point, different ones stretch with the parent).
//  - sizeDelta: the size added to the anchor box's size (for pinned anchors: the size).
//  - pivot: the point of the rect (0..1) that anchoredPosition places, and about which
//    the object's localScale and localRotation apply.
//  - anchoredPosition: the pivot's offset from the pivot-weighted point of the anchor box.
// The object's localScale (x, y) scales the rect about its pivot (a scale of -1 mirrors
// the contents), localRotation turns it (degrees, counter-clockwise) and localPosition
// adds an offset in the parent's units (animations move panels through it). Scales,
// turns and offsets compose down the hierarchy.
// An object with a Canvas is the root of its layout: its rect is the whole canvas.
// Objects without a RectTransform between two that have one are skipped by the layout.
#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"

namespace eng {

class Canvas;

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  bool Invert(Affine2* out) const;            // false when singular (a scale of 0)
};

class RectTransform : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Layout helpers for builders.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);  // fill the parent with insets
  void Pin(Vec2 anchor, Vec2 position, Vec2 size);                                 // anchors and pivot at `anchor`

  // The rect in its own units, relative to the pivot (x, y = -pivot × size).
  Rect rect() const;
  // Own units → screen pixels (includes the canvas scale).
  Affine2 LocalToScreen() const;
  // Corners in screen pixels, lower-left first, counter-clockwise.
  void ScreenCorners(Vec2 out[4]) const;
  // Screen pixels → own units; false when the map is singular.
  bool ScreenToLocal(Vec2 screen, Vec2* local) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  Canvas* canvas() const;
  RectTransform* parentRect() const;
};

}  // namespace eng
