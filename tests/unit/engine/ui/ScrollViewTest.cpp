// The scroll view: dragging, the wheel and scrolling back to the top.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

using media_test::UiWorld;

TEST(ScrollView, DragWheelAndScrollToTop) {
  UiWorld w;
  RectTransform* view = UiBuilder::Pinned(w.engine, w.root, "View", {0, 0}, {200, 200}, {200, 200});
  UiBuilder::AddImage(view, nullptr);
  auto* sv = view->gameObject().AddComponent<ScrollView>();
  RectTransform* content = UiBuilder::Pinned(w.engine, &view->gameObject(), "Content", {0.5f, 1}, {0, 0}, {200, 600});
  sv->content = content;
  int clicks = 0;
  Button* b = UiBuilder::MakeButton(w.engine, &content->gameObject(), "Row", {0.5f, 1}, {0, -50}, {200, 50}, nullptr,
                                    "", 10, Color::Black());
  b->onClick.AddListener([&] { ++clicks; });
  w.Run(1);
  EXPECT_FLOAT_EQ(sv->scrollRange(), 400);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  // Dragging up by 100 pixels on the row scrolls and does not click it.
  w.script.PointerDown(1, {300, 320});
  w.script.PointerMove(2, {300, 370});
  w.script.PointerMove(3, {300, 420});
  w.script.PointerUp(4, {300, 420});
  w.Run(5);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 1 - 100.0f / 400, 1e-4);
  // The wheel scrolls back toward the top; never past it.
  w.script.At(6, [](Input& in) {
    in.PushMouseMove({300, 300});
    in.PushScroll(10);
  });
  w.Run(2);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  sv->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-4);
  sv->ScrollToTop();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-4);
}

}  // namespace
