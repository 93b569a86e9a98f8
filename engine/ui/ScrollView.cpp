/*
 * Slides a content rect up and down behind a masked viewport. Every move changes offset_, the
 * distance scrolled from the top, and ends in Place, which limits it and writes it to the content;
 * LateUpdate repeats that each frame.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ScrollView::Awake() {
  if (!viewport) viewport = gameObject().GetComponent<RectTransform>();
  if (viewport && !viewport->gameObject().GetComponent<RectMask>()) viewport->gameObject().AddComponent<RectMask>();
}

float ScrollView::scrollRange() const {
  if (!viewport || !content) return 0;
  return std::max(0.0f, content->rect().height - viewport->rect().height);
}

float ScrollView::verticalNormalizedPosition() const {
  float range = scrollRange();
  // With a range of 300, an offset of 75 gives 0.75; with nothing to scroll the answer is 1, the
  // top.
  return range > 0 ? 1 - offset_ / range : 1;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
  offset_ = (1 - std::clamp(v, 0.0f, 1.0f)) * scrollRange();
  Place();
}

void ScrollView::ScrollBy(float units) {
  offset_ += units;
  Place();
}

void ScrollView::Place() {
  if (!content) return;
  // The content or viewport may have changed size since the last call, so the offset is limited
  // again.
  offset_ = std::clamp(offset_, 0.0f, scrollRange());
  content->anchorMin.y = 1;
  content->anchorMax.y = 1;
  content->pivot.y = 1;
  content->anchoredPosition.y = offset_;
}

void ScrollView::LateUpdate() {
  if (fitContentToLabel && content) {
    FixedWidthMeasurer fallback;
    TextMeasurer& m = engine().services.render ? engine().services.render->text() : fallback;
    auto* lr = fitContentToLabel->rectTransform();
    float w = lr ? lr->rect().width : content->rect().width;
    // Set before Place, so that the range is measured with the new height.
    content->sizeDelta.y = fitContentToLabel->PreferredHeight(m, w);
  }
  Place();
}

}  // namespace eng
