#pragma once
// A vertical scroll view: `content` (a child of `viewport`, anchored at the viewport's
// top, its height set by the builder or by fitContentToLabel) moves up and down inside
// `viewport`, which clips what it shows and what the hit test sees. The pointer drags it
// (a press that moves more than 8 pixels on a button inside becomes a scroll and does
// not click), the mouse wheel scrolls it by scrollSensitivity canvas units per step.
// verticalNormalizedPosition: 1 shows the top of the content, 0 the bottom; content
// shorter than the viewport stays at the top.
#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"

namespace eng {

class RectTransform;
class Label;

class ScrollView : public Behaviour {
 public:
  RectTransform* viewport = nullptr;  // default: this object's RectTransform
  RectTransform* content = nullptr;
  float scrollSensitivity = 40;
  // When set, the content's height follows this label's preferred height every frame.
  Label* fitContentToLabel = nullptr;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  void ScrollToTop() { SetVerticalNormalizedPosition(1); }
  // How far the content can move (content height - viewport height, at least 0).
  float scrollRange() const;
  void ScrollBy(float canvasUnits);  // positive moves the content up (shows later lines)

  void Awake() override;
  void LateUpdate() override;

 private:
  friend class UiSystem;
  void Place();
  float offset_ = 0;  // 0 = top
};

}  // namespace eng
