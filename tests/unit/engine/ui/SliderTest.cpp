// The slider: a press and a drag set its value.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

using media_test::UiWorld;

TEST(Slider, PressAndDragSetTheValue) {
  UiWorld w;
  RectTransform* rt = UiBuilder::Pinned(w.engine, w.root, "Volumen", {0, 0}, {300, 100}, {200, 20});
  rt->pivot = {0.5f, 0.5f};  // spans x 200..400
  UiBuilder::AddImage(rt, nullptr);
  auto* s = rt->gameObject().AddComponent<Slider>();
  RectTransform* fill = UiBuilder::Stretched(w.engine, &rt->gameObject(), "Fill");
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The value is the pointer's share of the width: (250 - 200) / 200 = 0.25.
  w.script.PointerDown(1, {250, 100});  // a quarter
  w.script.PointerMove(2, {350, 100});  // three quarters
  // Far beyond the right edge at 400 the value is held at 1, and the release at the same spot
  // reports nothing new.
  w.script.PointerMove(3, {900, 100});  // past the end
  w.script.PointerUp(4, {900, 100});
  w.Run(6);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_NEAR(fill->rect().width, 200, 1e-3);
  // Set this way the value still moves the fill, to half of 200, but the listener stays silent and
  // the list keeps its three entries.
  s->SetValueWithoutNotify(0.5f);
  w.Run(1);
  EXPECT_NEAR(fill->rect().width, 100, 1e-3);
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
