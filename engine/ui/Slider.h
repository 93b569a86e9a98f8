#pragma once
// A value between minValue and maxValue (0..1 by default) set by pressing or dragging
// along the slider's rect, left to right. fillRect (stretched from the left up to the
// value) and handleRect (placed at the value) follow the value every frame. onValueChanged
// is called on every change made by the pointer or by SetValue, not by
// SetValueWithoutNotify.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class RectTransform;

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnPointerDown(Vec2 screen) override;
  void OnDrag(Vec2 screen) override;
  bool dragsItself() const override { return true; }
  void LateUpdate() override;  // places fill and handle

 private:
  void SetFromScreen(Vec2 screen);
  float Clamp(float v) const;
  float value_ = 0;
};

}  // namespace eng
