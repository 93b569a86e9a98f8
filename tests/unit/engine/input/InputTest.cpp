/*
 * Device events are pushed into an eng::Input, BeginFrame is called, and the getters are then read
 * as a game would read them in that frame. Pushes made before the same BeginFrame belong to one
 * frame, so the order of pushes and BeginFrame calls is part of what is checked. Edges such as key
 * down or touch Began last one frame, while held state carries over until a release arrives. Each
 * test builds its own Input, so nothing leaks between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

TEST(Input, KeysAreDownHeldAndUpByFrame) {
  Input in;
  in.PushKey(Key::Space, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::Space));
  EXPECT_FALSE(in.GetKeyUp(Key::Space));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::Space));
  in.PushKey(Key::Space, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_FALSE(in.GetKey(Key::Space));
  // A tap inside one frame is still seen.
  in.PushKey(Key::K, true);
  in.PushKey(Key::K, false);
  in.BeginFrame();
  // Both edges are true in the same frame while the held state is already false, so code that
  // polls only GetKey misses such a tap.
  EXPECT_TRUE(in.GetKeyDown(Key::K));
  EXPECT_TRUE(in.GetKeyUp(Key::K));
  EXPECT_FALSE(in.GetKey(Key::K));
}

TEST(Input, GamepadButtonsActAsSpaceAndEscape) {
  Input in;
  in.PushGamepadButton(GamepadButton::A, true);
  in.PushGamepadButton(GamepadButton::B, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  // Escape stays held while Start still is, and while the keyboard holds it.
  in.PushGamepadButton(GamepadButton::Start, true);
  // Start goes down and B goes up before the same BeginFrame, so Escape passes from one button to
  // the other without an up edge.
  in.PushGamepadButton(GamepadButton::B, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKey(Key::Escape));
  EXPECT_FALSE(in.GetKeyUp(Key::Escape));
  // Space passes from the pad to the keyboard within one frame. It was held before and after, so
  // neither a down nor an up edge may appear.
  in.PushKey(Key::Space, true);
  in.PushGamepadButton(GamepadButton::A, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKey(Key::Space));
  EXPECT_FALSE(in.GetKeyUp(Key::Space));
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
}

TEST(Input, RawAxesFromKeysPadAndStick) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<GamepadButton> pad;
    Vec2 stick;
    float horizontal, vertical;
  };
  // The stick rows fit a dead zone of 0.2 per axis with the rest stretched to full range: 0.6
  // gives (0.6 - 0.2) / 0.8 = 0.5. The pair (0.15, -0.19) is about 0.24 long yet reads 0 on both
  // axes, so the zone is not measured on the stick's length.
  const Case cases[] = {
      {"nothing", {}, {}, {}, 0, 0},
      {"right arrow", {Key::Right}, {}, {}, 1, 0},
      {"A is left", {Key::A}, {}, {}, -1, 0},
      {"W and up together", {Key::W, Key::Up}, {}, {}, 0, 1},
      {"S is down", {Key::S}, {}, {}, 0, -1},
      {"left and right cancel", {Key::Left, Key::Right}, {}, {}, 0, 0},
      {"d-pad", {}, {GamepadButton::DpadLeft, GamepadButton::DpadUp}, {}, -1, 1},
      {"stick inside the dead zone", {}, {}, {0.15f, -0.19f}, 0, 0},
      {"stick fully right", {}, {}, {1, 0}, 1, 0},
      {"stick halfway down", {}, {}, {0, -0.6f}, 0, -0.5f},
      {"keys win over a smaller stick", {Key::Left}, {}, {0.5f, 0}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Input in;
    for (Key k : c.keys) in.PushKey(k, true);
    for (auto b : c.pad) in.PushGamepadButton(b, true);
    in.PushGamepadStick(c.stick.x, c.stick.y);
    in.BeginFrame();
    EXPECT_NEAR(in.GetAxisRaw("Horizontal"), c.horizontal, 1e-5);
    EXPECT_NEAR(in.GetAxisRaw("Vertical"), c.vertical, 1e-5);
  }
  LogCapture log;
  Input in;
  EXPECT_EQ(in.GetAxisRaw("Jump"), 0);
  // The second read repeats the first on purpose: it returns 0 again, but the message count must
  // stay at 1.
  EXPECT_EQ(in.GetAxisRaw("Jump"), 0);
  EXPECT_EQ(log.Count("Input axis \"Jump\" is not defined"), 1u);
}

TEST(Input, TouchPhasesFollowTheFingers) {
  Input in;
  in.PushTouch(7, TouchPhase::Began, {10, 10});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).fingerId, 7);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.PushTouch(7, TouchPhase::Moved, {15, 12});
  in.PushTouch(8, TouchPhase::Began, {100, 100});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the previous position: (15, 12) - (10, 10) = (5, 2).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, 2}));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
  in.PushTouch(7, TouchPhase::Ended, {15, 12});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for its Ended frame and is dropped by the next BeginFrame. Finger
  // 8 then slides from index 1 to index 0, so fingerId identifies a finger across frames and the
  // index does not.
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 8);
  // A touch that begins and ends between two frames shows Began, then Ended.
  in.PushTouch(9, TouchPhase::Began, {1, 1});
  in.PushTouch(9, TouchPhase::Ended, {1, 1});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 1);
  // Moves of an unknown finger are ignored.
  in.PushTouch(42, TouchPhase::Moved, {3, 3});
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 1);
}

TEST(Input, InPhoneModeTheMouseIsTouchZero) {
  Input in;
  in.mouseAsTouch = true;
  // The move comes before the press, so the touch begins at (30, 40).
  in.PushMouseMove({30, 40});
  in.PushMouseButton(0, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{30, 40}));
  in.PushMouseMove({35, 40});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.PushMouseButton(0, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // Moving the mouse without the button is not a touch.
  in.PushMouseMove({60, 60});
  in.BeginFrame();
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, LosingFocusLetsGoOfEverything) {
  Input in;
  in.PushKey(Key::Right, true);
  in.PushMouseButton(0, true);
  in.PushTouch(1, TouchPhase::Began, {0, 0});
  in.BeginFrame();
  // This second frame takes the touch past Began, so the release below can show as Ended at once.
  in.BeginFrame();
  in.PushReleaseAll();
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(Key::Right));
  EXPECT_FALSE(in.GetKey(Key::Right));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0);
}

}  // namespace
