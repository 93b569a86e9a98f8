/*
 * Turns pointer positions into a stored value through SetFromScreen and SetValue, while LateUpdate
 * separately lays out the fill and handle from that value, so a change from either setter shows.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::Clamp(float v) const {
  // std::clamp needs lo <= hi, so the bounds are ordered first and minValue may exceed maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::SetValue(float v) {
  float c = Clamp(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

void Slider::SetFromScreen(Vec2 screen) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  Vec2 l;
  if (!rt || !rt->ScreenToLocal(screen, &l)) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  // With a 200-wide rect and a range of 10 to 20, a press 50 from the left edge gives t = 0.25 and
  // the value 12.5.
  float t = std::clamp((l.x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(Vec2 screen) { SetFromScreen(screen); }
void Slider::OnDrag(Vec2 screen) { SetFromScreen(screen); }

void Slider::LateUpdate() {
  float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {t, 1};
    fillRect->sizeDelta = {0, 0};
    fillRect->anchoredPosition = {0, 0};
  }
  if (handleRect) {
    handleRect->anchorMin = {t, 0};
    handleRect->anchorMax = {t, 1};
    handleRect->anchoredPosition = {0, 0};
    handleRect->sizeDelta.y = 0;
  }
}

}  // namespace eng
