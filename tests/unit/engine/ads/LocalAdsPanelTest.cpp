// The stand-in advertising on the screen: the rewarded panel covers the game and takes
// presses, its Skip button (pressed through the real pointer routing) gives the skipped
// event, and the banner strip spans the top as high as an adaptive banner.
#include <gtest/gtest.h>

#include "engine/ads/LocalAds.h"
#include "engine/ads/LocalAdsPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

struct PanelRig {
  eng::Engine engine;
  eng::HeadlessRenderer render;
  eng::Input input;
  eng::UiSystem ui;
  eng::LocalAds ads;
  eng::HeadlessDriver driver{engine, 0.1};
  eng::LocalAdsPanel* panel = nullptr;
  std::vector<std::string> heard;

  PanelRig() {
    render.Attach(engine);
    render.screen = {720, 1280, 320};
    input.Attach(engine);
    ui.Attach(engine);
    ads.AttachTo(engine);
    engine.services.ads = &ads;
    panel = eng::LocalAdsPanel::Create(engine, ads);
    ads.AddRewardedListener({[this](const eng::AdInfo&) { heard.push_back("completed"); },
                             [this](const eng::AdInfo&) { heard.push_back("skipped"); }});
    ads.Initialize();
  }
  ~PanelRig() {
    ads.Detach();
    ui.Detach();
  }
  eng::Vec2 Centre(eng::GameObject* g) {
    eng::Vec2 c[4];
    g->GetComponent<eng::RectTransform>()->ScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
};

TEST(AdsPanel, RewardedPanelCoversTheGameAndSkipsFromItsButton) {
  PanelRig rig;
  EXPECT_FALSE(rig.panel->panel()->activeInHierarchy());
  rig.driver.RunFrames(11);
  ASSERT_TRUE(rig.ads.IsRewardedReady());
  rig.ads.ShowRewarded();
  rig.driver.RunFrames(1);
  ASSERT_TRUE(rig.panel->panel()->activeInHierarchy());
  EXPECT_EQ(rig.panel->countdown()->text, "Reward in 5 s");
  // Any point of the screen hits the panel first: the game underneath gets no press.
  for (eng::Vec2 p : {eng::Vec2{5, 5}, eng::Vec2{360, 640}, eng::Vec2{715, 1275}}) {
    auto hits = rig.ui.RaycastAll(p);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().gameObject == rig.panel->panel() ||
                hits.front().gameObject->IsChildOf(rig.panel->panel()));
  }
  rig.driver.RunFrames(20);
  EXPECT_EQ(rig.panel->countdown()->text, "Reward in 3 s");
  EXPECT_NEAR(rig.panel->bar()->fillAmount, 0.4f, 0.05f);
  // Press and release on Skip, through the pointer routing.
  eng::ScriptedInput script(rig.engine, rig.input);
  eng::Vec2 skip = rig.Centre(rig.panel->skipButton());
  int64_t f = rig.engine.time.frameCount;
  script.PointerMove(f, skip);
  script.PointerDown(f + 1, skip);
  script.PointerUp(f + 2, skip);
  rig.driver.RunFrames(4);
  EXPECT_EQ(rig.heard, (std::vector<std::string>{"skipped"}));
  EXPECT_FALSE(rig.panel->panel()->activeInHierarchy());
  EXPECT_TRUE(rig.ui.RaycastAll({360, 640}).empty());
}

TEST(AdsPanel, WatchedToTheEndCompletes) {
  PanelRig rig;
  rig.driver.RunFrames(11);
  rig.ads.ShowRewarded();
  rig.driver.RunFrames(52);
  EXPECT_EQ(rig.heard, (std::vector<std::string>{"completed"}));
  EXPECT_FALSE(rig.panel->panel()->activeInHierarchy());
}

// The engine has no words of its own to choose: the texts passed in show at once, on a
// panel already up too, and a view given to the package later gets them as well.
TEST(AdsPanel, ShowsTheTextsItIsGivenNowAndOnALaterView) {
  PanelRig rig;
  rig.driver.RunFrames(11);
  rig.ads.ShowRewarded();
  rig.driver.RunFrames(1);
  eng::LocalAdsTexts t{"Anuncio", "Nota", "Faltan {s} s, ya casi", "Saltar", "Tira"};
  rig.ads.SetTexts(t);
  EXPECT_EQ(rig.panel->title()->text, "Anuncio");
  EXPECT_EQ(rig.panel->skipText()->text, "Saltar");
  EXPECT_EQ(rig.panel->countdown()->text, "Faltan 5 s, ya casi");
  rig.driver.RunFrames(20);
  EXPECT_EQ(rig.panel->countdown()->text, "Faltan 3 s, ya casi");

  rig.engine.DestroyImmediate(&rig.panel->gameObject());
  eng::LocalAdsPanel* otra = eng::LocalAdsPanel::Create(rig.engine, rig.ads);
  EXPECT_EQ(otra->title()->text, "Anuncio");
  EXPECT_EQ(otra->skipText()->text, "Saltar");
  rig.ads.SetTexts({"A", "B", "no seconds here", "C", "D"});
  rig.driver.RunFrames(1);
  EXPECT_EQ(otra->countdown()->text, "no seconds here");
}

TEST(AdsPanel, BannerStripSpansTheTop) {
  PanelRig rig;
  rig.ads.ShowBanner(eng::BannerPosition::Top, eng::BannerSize::AdaptiveFullWidth());
  rig.driver.RunFrames(1);
  ASSERT_TRUE(rig.panel->banner()->activeInHierarchy());
  // 1280 px at 320 dpi is 640 dp high: a 50 dp banner, 100 pixels.
  EXPECT_EQ(rig.panel->BannerHeightPixels(), 100);
  eng::Vec2 c[4];
  rig.panel->banner()->GetComponent<eng::RectTransform>()->ScreenCorners(c);
  EXPECT_NEAR(c[0].x, 0, 0.5f);
  EXPECT_NEAR(c[2].x, 720, 0.5f);
  EXPECT_NEAR(c[2].y, 1280, 0.5f);
  EXPECT_NEAR(c[2].y - c[0].y, 100, 0.5f);
  // A taller window: the strip follows at the next frame.
  rig.render.screen = {1080, 2400, 320};
  rig.driver.RunFrames(1);
  rig.panel->banner()->GetComponent<eng::RectTransform>()->ScreenCorners(c);
  EXPECT_NEAR(c[2].y - c[0].y, 180, 0.5f);  // 1200 dp high: 90 dp
  EXPECT_NEAR(c[2].x, 1080, 0.5f);
  rig.ads.HideBanner();
  EXPECT_FALSE(rig.panel->banner()->activeInHierarchy());
}

TEST(AdsPanel, SurvivesSceneLoadsAndTeardownInEitherOrder) {
  {
    PanelRig rig;
    rig.engine.scenes.Add({"a", [](eng::Engine& e) { e.CreateObject("thing"); }, {}});
    rig.engine.scenes.Load("a");
    rig.driver.RunFrames(2);
    EXPECT_NE(rig.engine.FindRoot("thing"), nullptr);
    EXPECT_NE(rig.engine.FindRoot("LocalAds"), nullptr);
    rig.engine.DestroyImmediate(rig.engine.FindRoot("LocalAds"));
    rig.driver.RunFrames(11);
    rig.ads.ShowRewarded();  // no view any more: runs unseen
    rig.driver.RunFrames(52);
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"completed"}));
  }
}

}  // namespace
