// Keyboard and gamepad focus over a panel's buttons: the focus starts on the first (or a
// preferred) button, steps to the nearest button in the direction pressed, skips
// hidden and disabled buttons, repeats while held on real time, and Enter or the pad's
// A presses the focused button; the frame follows it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "tests/helpers/MediaFixture.h"

namespace {

using media_test::UiWorld;

// A 3 × 2 grid of buttons 200 apart across, 100 apart down; the top row at y = 700.
struct Rejilla : UiWorld {
  eng::FocusNavigator* nav = nullptr;
  eng::Button* b[6] = {};
  int clicks[6] = {};
  Rejilla() {
    for (int i = 0; i < 6; ++i) {
      const char* nombres[] = {"A", "B", "C", "D", "E", "F"};
      b[i] =
          MakeButton(nombres[i], {100.0f + 200.0f * static_cast<float>(i % 3), 700.0f - 100.0f * (i / 3)}, &clicks[i]);
    }
    nav = eng::FocusNavigator::Create(engine, nullptr, 100);
    nav->SetRoot(root);
  }
};

TEST(FocusNavigator, StepsToTheNearestButtonThatWay) {
  Rejilla w;
  ASSERT_EQ(w.nav->focused(), w.b[0]);
  struct Paso {
    int dx, dy;
    int desde, hasta;  // -1: no move
  } pasos[] = {{1, 0, 0, 1}, {1, 0, 1, 2}, {1, 0, 2, -1}, {0, -1, 2, 5}, {-1, 0, 5, 4}, {0, 1, 4, 1}, {0, 1, 1, -1}};
  for (const auto& p : pasos) {
    w.nav->Focus(w.b[p.desde]);
    EXPECT_EQ(w.nav->Move(p.dx, p.dy), p.hasta >= 0) << p.desde;
    EXPECT_EQ(w.nav->focused(), w.b[p.hasta >= 0 ? p.hasta : p.desde]) << p.desde << " " << p.dx << "," << p.dy;
  }
}

TEST(FocusNavigator, HiddenAndDisabledButtonsAreSkipped) {
  Rejilla w;
  w.b[1]->gameObject().SetActive(false);
  w.b[2]->interactable = false;
  w.nav->Focus(w.b[0]);
  EXPECT_TRUE(w.nav->Move(1, 0));  // past hidden B and disabled C to E, the nearest that way
  EXPECT_EQ(w.nav->focused(), w.b[4]);
  w.b[4]->gameObject().SetActive(false);
  EXPECT_EQ(w.nav->focused(), nullptr);  // the focused one went
  w.b[0]->gameObject().SetActive(false);
  w.nav->SetRoot(w.root);
  EXPECT_EQ(w.nav->focused(), w.b[3]);  // the first that can take it
  w.nav->SetRoot(nullptr);
  EXPECT_EQ(w.nav->focused(), nullptr);
  EXPECT_FALSE(w.nav->Press());
}

TEST(FocusNavigator, KeysMoveRepeatAndPressAndTheFrameFollows) {
  Rejilla w;
  w.script.Tap(1, eng::Key::Right);
  w.Run(3);
  EXPECT_EQ(w.nav->focused(), w.b[1]);
  // Held: one step at once, the next after 0.4 s, then every 0.15 s.
  w.nav->Focus(w.b[0]);
  w.script.Key(3, eng::Key::Down, true);
  w.script.Key(4, eng::Key::Down, false);
  w.Run(2);
  EXPECT_EQ(w.nav->focused(), w.b[3]);
  w.nav->Focus(w.b[0]);
  w.script.Key(10, eng::Key::Right, true);
  w.Run(6);  // frames 5..10: down at 10
  EXPECT_EQ(w.nav->focused(), w.b[1]);
  w.Run(11);  // 0.37 s held
  EXPECT_EQ(w.nav->focused(), w.b[1]);
  w.Run(2);  // past 0.4 s
  EXPECT_EQ(w.nav->focused(), w.b[2]);
  w.script.Key(w.engine.time.frameCount, eng::Key::Right, false);
  w.Run(2);
  w.script.Tap(w.engine.time.frameCount, eng::Key::Return);
  w.Run(2);
  EXPECT_EQ(w.clicks[2], 1);
  w.script.At(w.engine.time.frameCount, [](eng::Input& in) { in.PushGamepadButton(eng::GamepadButton::A, true); });
  w.script.At(w.engine.time.frameCount + 1, [](eng::Input& in) { in.PushGamepadButton(eng::GamepadButton::A, false); });
  w.Run(2);
  EXPECT_EQ(w.clicks[2], 2);
  // The frame stands around the focused button.
  ASSERT_TRUE(w.nav->frame->gameObject().activeSelf());
  const eng::Rect r = eng::FocusNavigator::ScreenRect(*w.b[2]);
  EXPECT_LT(w.nav->frame->anchoredPosition.x, r.x);
  EXPECT_GT(w.nav->frame->anchoredPosition.x + w.nav->frame->sizeDelta.x, r.x + r.width);
}

}  // namespace
