// Buttons: a click is a press and a release over the button, and the topmost object takes
// the press.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

using media_test::UiWorld;

TEST(Button, ClickIsAPressAndAReleaseOverIt) {
  UiWorld w;
  int clicks = 0;
  Button* b = w.MakeButton("Ok", {100, 100}, &clicks);
  w.script.PointerDown(1, {100, 100});
  w.script.PointerUp(3, {110, 90});  // still over it
  w.Run(2);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(clicks, 0);
  w.Run(2);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(clicks, 1);
  // Released elsewhere: no click.
  w.script.PointerDown(5, {100, 100});
  w.script.PointerMove(6, {300, 300});
  w.script.PointerUp(7, {300, 300});
  w.Run(4);
  EXPECT_EQ(clicks, 1);
  // A tap within one frame clicks too.
  w.script.At(9, [](Input& in) {
    in.PushMouseMove({100, 100});
    in.PushMouseButton(0, true);
    in.PushMouseButton(0, false);
  });
  w.Run(2);
  EXPECT_EQ(clicks, 2);
  // Not interactable: no clicks, and the disabled tint.
  b->interactable = false;
  w.script.PointerDown(11, {100, 100});
  w.script.PointerUp(12, {100, 100});
  w.Run(3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(b->TintColor(), b->disabledColor);
}

TEST(Button, TheTopmostObjectTakesThePress) {
  UiWorld w;
  int under = 0, over = 0;
  w.MakeButton("Under", {100, 100}, &under);
  // A panel image over the button eats the press.
  RectTransform* panel = UiBuilder::Pinned(w.engine, w.root, "Panel", {0, 0}, {100, 100}, {60, 60});
  UiBuilder::AddImage(panel, nullptr);
  w.MakeButton("Over", {200, 100}, &over);
  w.script.PointerDown(1, {100, 100});
  w.script.PointerUp(2, {100, 100});
  w.script.PointerDown(3, {60, 100});  // the part of Under outside the panel
  w.script.PointerUp(4, {60, 100});
  w.script.PointerDown(5, {200, 100});
  w.script.PointerUp(6, {200, 100});
  w.Run(8);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
}

}  // namespace
