/*
 * Checks the orthographic camera's conversions between world, screen and viewport points, and the
 * choice of the main camera. Each test builds a small world, sets the renderer's screen size and
 * puts a camera on an object. The results depend on the screen, the camera's rect, its size and
 * its object's position together, with screen y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

struct CamCase {
  const char* what;
  int screenW, screenH;
  Rect viewport;
  // Half the height of the view in world units; the width follows from the viewport's shape.
  float size;
  Vec3 camPos;
  Vec3 world;
  Vec3 screen;  // expected
};

TEST(Camera, WorldAndScreenConvertBothWays) {
  // With size 7.5 the view is 15 units high, so 960 pixels give 64 to a unit, and (1, 1) lands at
  // 270 + 64, 480 + 64. With a viewport 0.9 high, the view's top edge is at 1920 * 0.9 = 1728.
  const CamCase cases[] = {
      {"centre of a full screen", 540, 960, {0, 0, 1, 1}, 7.5f, {0, 0, -10}, {0, 0, 0}, {270, 480, 0}},
      {"one tile right and up is 64 pixels", 540, 960, {0, 0, 1, 1}, 7.5f, {0, 0, -10}, {1, 1, 0}, {334, 544, 0}},
      {"top-left corner of the view", 540, 960, {0, 0, 1, 1}, 7.5f, {0, 0, -10}, {-270.f / 64, 7.5f, 0}, {0, 960, 0}},
      {"the camera's position is the centre", 540, 960, {0, 0, 1, 1}, 5, {10, -4, -10}, {10, -4, 0}, {270, 480, 0}},
      {"a viewport leaving a banner strip on top",
       1080,
       1920,
       {0, 0, 1, 0.9f},
       10,
       {0, 0, 0},
       {0, 10, 0},
       {540, 1728, 0}},
      {"a viewport in the right half", 800, 600, {0.5f, 0, 0.5f, 1}, 3, {0, 0, 0}, {0, 0, 0}, {600, 300, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    media_test::MediaWorld w;
    w.renderer.screen.width = c.screenW;
    w.renderer.screen.height = c.screenH;
    GameObject* g = w.engine.CreateObject("Cam");
    g->SetLocalPosition(c.camPos);
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    cam->rect = c.viewport;
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    // The way back starts from the expected point, not from s, so an error shared by both
    // conversions cannot cancel out.
    Vec3 back = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
  }
}

TEST(Camera, AspectFollowsTheViewportAndHalfWidthFollowsTheAspect) {
  media_test::MediaWorld w;
  w.renderer.screen = {1080, 1920, 480};
  auto* cam = w.engine.CreateObject("Cam")->AddComponent<Camera>();
  cam->orthographicSize = 12;
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6);
  EXPECT_NEAR(cam->halfWidth(), 12 * 0.5625f, 1e-5);
  // Leaves a strip of 150 pixels, so the view is 1080 by 1770 and its aspect rises to about 0.61.
  cam->rect = {0, 0, 1, 1 - 150.0f / 1920};
  EXPECT_NEAR(cam->aspect(), 1080.0f / (1920 - 150), 1e-5);
  // Viewport points run 0..1 across the camera's own rect.
  Vec3 v = cam->WorldToViewportPoint({0, 12, 0});
  EXPECT_NEAR(v.y, 1, 1e-6);
  EXPECT_NEAR(cam->ViewportToWorldPoint({0.5f, 0.5f, 0}).x, 0, 1e-6);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  media_test::MediaWorld w;
  auto* other = w.engine.CreateObject("Other")->AddComponent<Camera>();
  GameObject* rig = w.engine.CreateObject("Rig");
  GameObject* off = w.engine.CreateObject("Off", rig);
  // This camera comes first and has the tag but is disabled, so the search must go past it.
  off->tag = "MainCamera";
  off->AddComponent<Camera>()->SetEnabled(false);
  GameObject* on = w.engine.CreateObject("On", rig);
  on->tag = "MainCamera";
  auto* main = on->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(w.engine), main);
  // Switching off the object, not the component, also rules the camera out. The untagged camera is
  // still enabled but is no substitute, so the answer is null.
  on->SetActive(false);
  EXPECT_EQ(Camera::main(w.engine), nullptr);
  (void)other;
}

}  // namespace
