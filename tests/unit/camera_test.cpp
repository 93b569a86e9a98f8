// The camera: fitting the view to the screen, the pad's visibility, the banner's strip,
// following and centring, the kill zoom and the shake.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CamEffects.h"
#include "game/camera/CamRatio.h"
#include "game/camera/DisplayMetricsUtil.h"
#include "game/core/TempoManager.h"
#include "game/world/Mapa.h"

namespace {

using game::CamEffects;
using game::CamRatio;

// A screen of a chosen size; nothing is drawn.
class ScreenOnly : public eng::Renderer {
 public:
  // A frame changes nothing here, so the tests read the camera's own fields instead of pixels.
  void Draw(eng::Engine&) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  // Nothing in these tests may measure text: a call that reaches this renderer's measurer ends the
  // whole test process.
  eng::TextMeasurer& text() override { std::abort(); }
};

// A small world with the camera parented to CamPadre. The fit and the following move that parent,
// while the shake displaces the camera's own local position, so the tests read the two separately.
struct Rig {
  eng::Engine e;
  ScreenOnly screen;
  eng::HeadlessPlatform platform;
  eng::GameObject* rig = nullptr;
  eng::Camera* cam = nullptr;
  CamRatio* ratio = nullptr;
  CamEffects* effects = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::GameObject* pad = nullptr;

  // The density goes to both the screen and the platform. The construction scope stays open to the
  // end of the constructor, so canvasScaler and cruceta are assigned before it closes.
  Rig(int w, int h, eng::RuntimePlatform p, float dpi = 160) {
    screen.screen = {w, h, dpi};
    platform.runtimePlatform = p;
    platform.screenDpi = dpi;
    e.services.render = &screen;
    e.services.platform = &platform;
    eng::ConstructionScope scope(e);
    e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    rig = e.CreateObject("CamPadre");
    eng::GameObject* c = e.CreateObject("Main Camera", rig);
    c->tag = "MainCamera";
    c->localPosition = {0, 0, -10};
    cam = c->AddComponent<eng::Camera>();
    ratio = c->AddComponent<CamRatio>();
    effects = c->AddComponent<CamEffects>();
    canvas = e.CreateObject("Canvas")->AddComponent<eng::Canvas>();
    pad = e.CreateObject("Cruceta");
    ratio->canvasScaler = canvas;
    ratio->cruceta = pad;
  }
  ~Rig() {
    // The manager is reached through a static instance shared by all rigs, so each rig takes its
    // own down before the next one is built, even within one test's loop.
    if (auto* t = game::TempoManager::instance.get()) e.DestroyImmediate(&t->gameObject());
  }
  void Frames(int n) { eng::HeadlessDriver(e).RunFrames(n); }
};

TEST(CamRatioFit, SizeHeightAndCanvasMatchFollowTheAspect) {
  struct Case {
    int w, h;
    float size, rigY, match;
  } cases[] = {
      {540, 960, 12 * 0.8f / 0.5625f, 20 - 12 * 0.8f / 0.5625f, 0},  // 9:16 phone
      {1024, 768, 12, 8, 1},                                         // 4:3: the clamp's lower bound
      {800, 1000, 12, 8, 0},                                         // exactly 0.8
  };
  // Below an aspect of 0.8 the size grows to keep the width: 540/960 is 0.5625, giving 12 * 0.8 /
  // 0.5625 = 17.07 and a rig y of 2.93. At 0.8 and above it stays at 12, with y at 8.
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
  // The same aspect rule on the smaller minimum: 10.75 * 0.8 / 0.5625 is about 15.29.
  EXPECT_NEAR(r.cam->orthographicSize, 10.75f * 0.8f / 0.5625f, 1e-4);
  r.ratio->ActivarBotonCentralCruceta(true);  // nothing to show
  // A resized window is fitted again on the next frame.
  r.screen.screen = {1200, 900, 160};
  r.Frames(1);
  // 1200/900 is 1.33, above 0.8, so the size drops to the minimum itself and the rig rises to
  // 9.25.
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
  // The strip is 50 dp, which is 150 pixels at density 480, so the view keeps 0.921875 of the
  // height.
  EXPECT_FLOAT_EQ(r.cam->rect.height, 1.0f - 150.0f / 1920.0f);
  float sizeWithBanner = r.cam->orthographicSize;
  r.screen.screen = {1080, 800, 480};
  // Computed anew, 150 of 800 pixels would leave 0.8125; getting the earlier height back shows
  // that the first result is reused.
  EXPECT_FLOAT_EQ(r.ratio->CalcularCamRectSegunBannerSize().height, 1.0f - 150.0f / 1920.0f);  // cached
  r.screen.screen = {1080, 1920, 480};
  r.ratio->CamSizeConBanner(false);
  EXPECT_EQ(r.cam->rect, (eng::Rect{0, 0, 1, 1}));
  // With the strip the view is 1080 by 1770, an aspect of 0.61 and a size of about 15.73, against
  // 17.07 on the full screen.
  EXPECT_GT(r.cam->orthographicSize,
            sizeWithBanner);  // the banner's strip widens the view: less size keeps 19.2 tiles across
}

TEST(CamEffectsTest, ShakeVisitsFourSidesAndReturns) {
  Rig r(540, 960, eng::RuntimePlatform::LinuxPlayer);
  r.Frames(1);
  eng::GameObject& camObj = r.cam->gameObject();
  std::vector<eng::Vec3> seen;
  r.effects->CamShake(0.1f);
  for (int i = 0; i < 12; ++i) {
    r.Frames(1);
    eng::Vec3 d = camObj.localPosition - eng::Vec3(0, 0, -10);
    // Frames that hold the same offset collapse into one entry, so the list gives the order of the
    // sides and not how long each lasts.
    if (seen.empty() || !(seen.back() == d)) seen.push_back(d);
  }
  std::vector<eng::Vec3> want = {{-0.1f, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, -0.1f, 0}, {0, 0, 0}};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(seen[i] == want[i]) << i;
}

TEST(CamEffectsTest, KillZoomPunchesInAndComesBackExactly) {
  Rig r(540, 960, eng::RuntimePlatform::LinuxPlayer);
  r.Frames(1);
  // Set by hand, away from the fitted 15.29, so the zoom has to return to the size it found and
  // not to the fit.
  r.cam->orthographicSize = 17;
  r.effects->MatarEnemigo();
  // The punch of 0.1 happens inside the call, before any frame runs.
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, 16.9f);
  r.Frames(1);
  EXPECT_GT(r.cam->orthographicSize, 16.9f);
  EXPECT_LT(r.cam->orthographicSize, 17.0f);
  r.Frames(1);  // 0.05 s at 2 a second is two frames of 1/30 s
  EXPECT_EQ(r.cam->orthographicSize, 17.0f);
  // A second kill during a running zoom starts afresh from the partly restored size.
  r.effects->MatarEnemigo();
  r.Frames(1);
  float partway = r.cam->orthographicSize;
  r.effects->MatarEnemigo();
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, partway - 0.1f);
  r.Frames(3);
  // The second zoom took the partway size as its resting value, so the camera settles there, below
  // 17, even with a frame to spare.
  EXPECT_EQ(r.cam->orthographicSize, partway);
}

TEST(CamEffectsTest, CentringFixesTheRigAndFollowingTracksTheTargetOnX) {
  Rig r(540, 960, eng::RuntimePlatform::LinuxPlayer);
  game::Mapa* mapa;
  {
    eng::ConstructionScope scope(r.e);
    mapa = r.e.CreateObject("Mapa")->AddComponent<game::Mapa>();
  }
  r.Frames(1);
  r.effects->mapa = mapa;
  // The y of 12 must be ignored: centring takes only x from the room and keeps the fitted height.
  mapa->centroSalaActual = {9.5f, 12, 0};
  float y = r.rig->position().y;
  r.effects->ZoomMap();
  EXPECT_TRUE(r.rig->position() == eng::Vec3(9.5f, y, -10));
  eng::GameObject* player = r.e.CreateObject("Player");
  player->localPosition = {3, 4, 0};
  r.effects->ZoomObjeto(player);
  // The first jump to the target is immediate, with no frame run in between.
  EXPECT_FLOAT_EQ(r.rig->position().x, 3);
  for (float x : {4.0f, 5.0f, -2.0f}) {
    player->localPosition.x = x;
    r.Frames(1);
    // One frame is enough to match the target exactly, in both directions, so there is no
    // smoothing on x.
    EXPECT_FLOAT_EQ(r.rig->position().x, x);
    EXPECT_FLOAT_EQ(r.rig->position().y, y);
  }
  r.effects->ZoomMap();
  player->localPosition.x = 30;
  // Centring has to end the following; otherwise the rig would go to 30 with the player.
  r.Frames(2);
  EXPECT_FLOAT_EQ(r.rig->position().x, 9.5f);
}

}  // namespace
