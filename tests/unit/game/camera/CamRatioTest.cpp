// Fitting the view to the screen: the camera's size for every aspect, the pad only on
// phones, and the banner's strip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/DisplayMetricsUtil.h"
#include "game/world/Mapa.h"
#include "tests/helpers/CameraRig.h"

namespace {

using cameratest::Rig;
using game::CamEffects;
using game::CamRatio;

TEST(CamRatioFit, SizeHeightAndCanvasMatchFollowTheAspect) {
  struct Case {
    int w, h;
    float size, rigY, match;
  } cases[] = {
      {540, 960, 12 * 0.8f / 0.5625f, 20 - 12 * 0.8f / 0.5625f, 0},  // 9:16 phone
      {1024, 768, 12, 8, 1},                                         // 4:3: the clamp's lower bound
      {800, 1000, 12, 8, 0},                                         // exactly 0.8
  };
  for (auto c : cases) {
    Rig r(c.w, c.h, eng::RuntimePlatform::Android);
    r.Frames(2);
    EXPECT_NEAR(r.cam->orthographicSize, c.size, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(r.rig->position().y, c.rigY, 1e-4) << c.w << "x" << c.h;
    EXPECT_EQ(r.canvas->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    EXPECT_TRUE(r.pad->activeSelf());
    // The top edge of the view stays at y = 20.
    EXPECT_NEAR(r.rig->position().y + r.cam->orthographicSize, 20, 1e-4);
  }
}

TEST(CamRatioFit, TheDesktopHasNoPadAndASmallerMinimum) {
  Rig r(540, 960, eng::RuntimePlatform::LinuxPlayer);
  r.Frames(1);
  EXPECT_FLOAT_EQ(r.ratio->sizeMinimo, 10.75f);
  EXPECT_FALSE(r.ratio->crucetaActiva);
  EXPECT_FALSE(r.pad->activeSelf());
  EXPECT_NEAR(r.cam->orthographicSize, 10.75f * 0.8f / 0.5625f, 1e-4);
  r.ratio->ActivarBotonCentralCruceta(true);  // nothing to show
  // A resized window is fitted again on the next frame.
  r.screen.screen = {1200, 900, 160};
  r.Frames(1);
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, 10.75f);
  EXPECT_NEAR(r.rig->position().y, 20 - 10.75f, 1e-5);
}

TEST(CamRatioBanner, DpToPixelAndTheCachedBannerViewport) {
  using game::DisplayMetricsUtil::DpToPixel;
  EXPECT_EQ(DpToPixel(400, 480), 1200);
  EXPECT_EQ(DpToPixel(720, 480), 2160);
  EXPECT_EQ(DpToPixel(50, 0), 50);  // a density of 0 counts as 160
  EXPECT_EQ(DpToPixel(1, 240), 2);  // 1.5 + 0.5 truncates to 2

  Rig r(1080, 1920, eng::RuntimePlatform::Android, 480);
  r.Frames(1);
  r.ratio->CamSizeConBanner(true);
  EXPECT_FLOAT_EQ(r.cam->rect.height, 1.0f - 150.0f / 1920.0f);
  float sizeWithBanner = r.cam->orthographicSize;
  r.screen.screen = {1080, 800, 480};
  EXPECT_FLOAT_EQ(r.ratio->CalcularCamRectSegunBannerSize().height, 1.0f - 150.0f / 1920.0f);  // cached
  r.screen.screen = {1080, 1920, 480};
  r.ratio->CamSizeConBanner(false);
  EXPECT_EQ(r.cam->rect, (eng::Rect{0, 0, 1, 1}));
  EXPECT_GT(r.cam->orthographicSize,
            sizeWithBanner);  // the banner's strip widens the view: less size keeps 19.2 tiles across
}

}  // namespace
