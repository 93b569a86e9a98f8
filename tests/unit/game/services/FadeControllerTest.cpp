// The screen fades: how long the overlay covers and uncovers, when it is hidden, and what
// a second fade does to one still running.
#include <gtest/gtest.h>

#include "content/services/FadeOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "game/core/TempoManager.h"
#include "game/services/FadeController.h"

namespace {

// Steps an engine through simulated time in 0.01 s frames and judges each fade by the overlay
// image's alpha and visibility. The constructor runs one frame before any test body, so every fade
// starts on a scene already running.
class FadeTest : public ::testing::Test {
 protected:
  // TempoManager is created first; the controller must end up registered in its instance.
  FadeTest() : driver(engine, 0.01) {
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    fade = content::BuildFadeController(engine);
    velo = fade->canvasObj->Find("Velo")->GetComponent<eng::Image>();
    driver.RunFrames(1);
  }
  float alfa() const { return velo->color.a; }
  bool visible() const { return fade->overlayVisible(); }
  void Segundos(double s) { driver.RunSeconds(s); }

  // Declared before the driver, which is constructed from it: members initialise in declaration
  // order.
  eng::Engine engine;
  eng::HeadlessDriver driver;
  game::FadeController* fade = nullptr;
  eng::Image* velo = nullptr;
};

TEST_F(FadeTest, RegistersAndStartsHidden) {
  EXPECT_EQ(game::TempoManager::instance->fadeController.get(), fade);
  EXPECT_FALSE(visible());
}

TEST_F(FadeTest, FadeInCoversOverItsTimeAndStays) {
  fade->FadeIn(3);
  EXPECT_TRUE(visible());
  Segundos(1.5);
  EXPECT_NEAR(alfa(), 0.5f, 0.02f);
  // 1.5 + 1.6 = 3.1 s, just past the 3 s fade.
  Segundos(1.6);
  EXPECT_FLOAT_EQ(alfa(), 1.0f);
  Segundos(5);
  EXPECT_TRUE(visible());
  EXPECT_FLOAT_EQ(alfa(), 1.0f);
}

TEST_F(FadeTest, FadeOutUncoversAndHidesWhenDone) {
  fade->FadeOut(2);
  driver.RunFrames(1);
  EXPECT_TRUE(visible());
  EXPECT_NEAR(alfa(), 1.0f, 0.01f);
  Segundos(1);
  EXPECT_NEAR(alfa(), 0.5f, 0.02f);
  // 0.01 + 1 + 0.95 = 1.96 s, still short of 2; the next 0.1 s crosses it.
  Segundos(0.95);
  EXPECT_TRUE(visible());
  Segundos(0.1);
  EXPECT_FALSE(visible());
}

TEST_F(FadeTest, ASecondFadeOutReplacesThePendingHide) {
  fade->FadeOut(2);
  Segundos(1);
  fade->FadeOut(0.35f);
  driver.RunFrames(1);
  // One frame of a 0.35 s fade already takes off about 0.03, hence the wider tolerance.
  EXPECT_NEAR(alfa(), 1.0f, 0.05f);  // starts again from covered
  Segundos(0.3);
  EXPECT_TRUE(visible());
  Segundos(0.07);
  EXPECT_FALSE(visible());  // 0.35 s after the second call, not 2 s after the first
}

TEST_F(FadeTest, AFadeInDuringAFadeOutKeepsTheOverlay) {
  fade->FadeOut(1);
  Segundos(0.5);
  fade->FadeIn(1);
  // Runs to 2.5 s, well beyond the 1 s mark where the first fade's hide was due.
  Segundos(2);
  EXPECT_TRUE(visible());
  EXPECT_FLOAT_EQ(alfa(), 1.0f);
}

TEST_F(FadeTest, ZeroSecondsIsImmediate) {
  fade->FadeIn(0);
  driver.RunFrames(1);
  EXPECT_TRUE(visible());
  EXPECT_FLOAT_EQ(alfa(), 1.0f);
  // No frame runs before the check, so the hide must happen inside the call.
  fade->FadeOut(0);
  EXPECT_FALSE(visible());
}

TEST_F(FadeTest, AStoppedGameClockHoldsTheFade) {
  fade->FadeOut(1);
  Segundos(0.5);
  engine.time.timeScale = 0;
  float antes = alfa();
  Segundos(3);
  EXPECT_TRUE(visible());
  EXPECT_FLOAT_EQ(alfa(), antes);
  engine.time.timeScale = 1;
  // 0.5 + 0.6 = 1.1 s of game time; the 3 stopped seconds count for nothing.
  Segundos(0.6);
  EXPECT_FALSE(visible());
}

}  // namespace
