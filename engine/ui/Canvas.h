#pragma once
// A screen-space canvas: the root of a user-interface tree, drawn over the world after
// every camera, across the whole screen. Its layout units are "canvas units": with
// scaleWithScreenSize (the default) one canvas unit is scaleFactor() screen pixels,
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so with match 0 the canvas is always referenceResolution.x units wide, with match 1
// always referenceResolution.y units high, and values between mix the two in log space.
// Without scaleWithScreenSize one canvas unit is one pixel. Canvases draw in order of
// sortingOrder (ties: the order they were enabled), each tree depth-first (a later
// sibling over an earlier one). The canvas's object gets a RectTransform if it has none.
#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"

namespace eng {

class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{540, 960};
  float matchWidthOrHeight = 0;  // 0 = match width, 1 = match height
  bool scaleWithScreenSize = true;
  int sortingOrder = 0;

  float scaleFactor() const;
  // The canvas's size in canvas units (screen size / scale factor).
  Vec2 size() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  uint64_t enableOrder() const { return enableOrder_; }
  void SetEnableOrder(uint64_t order) { enableOrder_ = order; }

 private:
  uint64_t enableOrder_ = 0;
};

}  // namespace eng
