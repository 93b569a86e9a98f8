/*
 * Checks two advertising providers behind one interface: one that never has an advertisement and a
 * local one that acts out loading, showing and ending. Time handed to Update moves a rewarded
 * advertisement from loading to ready to finished, and the listeners hear the completed or skipped
 * event during such an update. A recording listener and a recording view turn events and screen
 * calls into strings, so whole sequences can be compared. Some tests attach the provider to an
 * engine and run frames of 0.1 s, others call Update by hand.
 */
#include <gtest/gtest.h>

#include "engine/ads/LocalAds.h"
#include "engine/ads/NoAds.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"

namespace {

using eng::AdInfo;
using eng::Ads;
using eng::LocalAds;

// What the game's glue hears.
struct Heard {
  std::vector<std::string> events;
  int id = 0;
  // The callbacks hold this, so a Heard must not move or be destroyed while its listener can still
  // be called. The id is what RemoveRewardedListener needs later.
  void Listen(Ads& ads) {
    id = ads.AddRewardedListener(
        {[this](const AdInfo& i) { events.push_back("completed " + i.network + "/" + i.placement); },
         [this](const AdInfo& i) { events.push_back("skipped " + i.network + "/" + i.placement); }});
  }
};

// What would be on the screen.
struct RecordingView : eng::LocalAdsView {
  std::vector<std::string> calls;
  float lastLeft = -1, lastProgress = -1;
  void ShowRewardedPanel(float d) override { calls.push_back("panel " + std::to_string(static_cast<int>(d))); }
  // Keeps just the latest values instead of adding to calls, so that calls stays a short list of
  // what was shown and hidden.
  void UpdateRewardedPanel(float left, float progress) override {
    lastLeft = left;
    lastProgress = progress;
  }
  void HideRewardedPanel() override { calls.push_back("panel hidden"); }
  void ShowBannerStrip(eng::BannerPosition p, eng::BannerSize s) override {
    calls.push_back(std::string("banner ") + (p == eng::BannerPosition::Top ? "top" : "bottom") +
                    (s.adaptive ? " adaptive" : " fixed"));
  }
  void HideBannerStrip() override { calls.push_back("banner hidden"); }
};

TEST(AdsNone, NeverHasAnAdvertisement) {
  eng::NoAds ads;
  Heard heard;
  heard.Listen(ads);
  EXPECT_FALSE(ads.isInitialized());
  ads.Initialize();
  EXPECT_TRUE(ads.isInitialized());
  // A hundred seconds, far longer than the local provider needs to load.
  for (int i = 0; i < 100; ++i) ads.Update(1.0f);
  EXPECT_FALSE(ads.IsRewardedReady());
  eng::LogCapture log;
  ads.ShowRewarded();
  ads.Update(10);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  ads.ShowBanner(eng::BannerPosition::Top, eng::BannerSize::AdaptiveFullWidth());
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_STREQ(ads.providerName(), "none");
}

TEST(AdsLocal, RewardedCompletesAfterItsTimeOnTheFrameLoop) {
  eng::Engine engine;
  eng::HeadlessDriver driver(engine, 0.1);
  RecordingView view;
  LocalAds ads(&view);
  ads.AttachTo(engine);
  Heard heard;
  heard.Listen(ads);
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_FALSE(ads.IsRewardedReady());
  ads.ShowRewarded();  // not ready: nothing
  EXPECT_TRUE(view.calls.empty());
  ads.Initialize();
  EXPECT_FALSE(ads.IsRewardedReady());  // still loading
  driver.RunFrames(11);                 // a little over a second
  ASSERT_TRUE(ads.IsRewardedReady());
  // The game's clock may be stopped behind the game-over panel: the panel runs on.
  engine.time.timeScale = 0;
  ads.ShowRewarded();
  EXPECT_TRUE(ads.rewardedShowing());
  EXPECT_FALSE(ads.IsRewardedReady());
  EXPECT_EQ(view.calls, (std::vector<std::string>{"panel 5"}));
  // 25 frames of 0.1 s are half of the five seconds. The tolerances allow about a frame of
  // difference.
  driver.RunFrames(25);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_NEAR(view.lastLeft, 2.5f, 0.11f);
  EXPECT_NEAR(view.lastProgress, 0.5f, 0.03f);
  // Makes 51 frames, 5.1 s, just past the end.
  driver.RunFrames(26);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"completed local/Rewarded_Local"}));
  EXPECT_EQ(view.calls.back(), "panel hidden");
  EXPECT_FALSE(ads.rewardedShowing());
  // The next one loads again.
  EXPECT_FALSE(ads.IsRewardedReady());
  driver.RunFrames(11);
  EXPECT_TRUE(ads.IsRewardedReady());
  ads.Detach();
}

TEST(AdsLocal, SkippingGivesTheSkippedEventOnTheNextUpdateOnly) {
  RecordingView view;
  LocalAds ads(&view);
  Heard heard;
  heard.Listen(ads);
  ads.Initialize();
  ads.Update(1.0f);
  ads.ShowRewarded();
  ads.Update(2.0f);
  ads.Skip();
  EXPECT_TRUE(heard.events.empty());  // not from inside the player's click
  EXPECT_FALSE(ads.rewardedShowing());
  ads.Update(0.01f);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"skipped local/Rewarded_Local"}));
  // These ten seconds also load the next advertisement, which the two ShowRewarded calls below
  // depend on.
  ads.Update(10.0f);  // nothing completes later
  ads.Skip();         // nothing showing: ignored
  ads.Update(0.01f);
  EXPECT_EQ(heard.events.size(), 1u);
  // Showing twice in a row shows once.
  ads.ShowRewarded();
  ads.ShowRewarded();
  // One "panel 5" is from the skipped advertisement and one from the pair, so the second call of
  // the pair added none.
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "panel 5"), 2);
}

TEST(AdsLocal, ListenersComeAndGo) {
  LocalAds ads;
  ads.loadSeconds = 0;
  ads.durationSeconds = 0.5f;
  ads.Initialize();
  Heard kept, removed;
  kept.Listen(ads);
  removed.Listen(ads);
  // A listener that stops listening from inside the event, as the glue does when disabled.
  int selfId = 0;
  int selfCalls = 0;
  // selfId is captured by reference because the id is known only once AddRewardedListener returns.
  // Captured by value, it would still be 0 inside the callback and the listener would not remove
  // itself.
  selfId = ads.AddRewardedListener({[&](const AdInfo&) {
                                      ++selfCalls;
                                      ads.RemoveRewardedListener(selfId);
                                    },
                                    {}});
  ads.RemoveRewardedListener(removed.id);
  EXPECT_EQ(ads.rewardedListenerCount(), 2u);
  for (int round = 0; round < 2; ++round) {
    ads.Update(0.01f);
    ASSERT_TRUE(ads.IsRewardedReady());
    ads.ShowRewarded();
    ads.Update(0.6f);
  }
  // Hearing both rounds shows that a removal in the middle of the first event does not cut off the
  // other listener.
  EXPECT_EQ(kept.events.size(), 2u);
  EXPECT_TRUE(removed.events.empty());
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(ads.rewardedListenerCount(), 1u);
}

TEST(AdsLocal, BannerStripShowsAndHides) {
  RecordingView view;
  LocalAds ads(&view);
  eng::LogCapture log;
  ads.ShowBanner(eng::BannerPosition::Top, eng::BannerSize::AdaptiveFullWidth());  // before Initialize
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_EQ(log.Lines().size(), 1u);
  ads.Initialize();
  ads.HideBanner();  // none shown: nothing
  ads.ShowBanner(eng::BannerPosition::Top, eng::BannerSize::AdaptiveFullWidth());
  EXPECT_TRUE(ads.bannerShown());
  ads.HideBanner();
  EXPECT_FALSE(ads.bannerShown());
  // The banner refused before Initialize and the HideBanner with none shown must not reach the
  // view, so the list has just two entries.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"banner top adaptive", "banner hidden"}));
}

TEST(AdsBanner, AdaptiveHeightFollowsTheScreen) {
  struct Case {
    int heightPx;
    float dpi;
    int dp;
  };
  // The height in dp is pixels * 160 / dpi: up to 400 gives a banner of 32, up to 720 one of 50,
  // and above that 90. At 480 dpi, 1200 px is exactly 400 and gives 32, while 1201 px is 400.33
  // and gives 50, so the height must not be rounded before it is compared. A dpi of 0 counts as
  // 160.
  Case cases[] = {
      {1920, 480, 50}, {1200, 480, 32}, {1201, 480, 50}, {2160, 480, 50}, {2161, 480, 90},
      {960, 160, 90},  {720, 160, 50},  {400, 160, 32},  {400, 0, 32},    {800, 0, 90},
  };
  for (auto& c : cases) EXPECT_EQ(Ads::AdaptiveBannerHeightDp(c.heightPx, c.dpi), c.dp) << c.heightPx << "@" << c.dpi;
  // 50 * 480 / 160 = 150; with a dpi of 0 the number passes through unchanged.
  EXPECT_EQ(Ads::DpToPixels(50, 480), 150);
  EXPECT_EQ(Ads::DpToPixels(50, 0), 50);
  EXPECT_EQ(Ads::DpToPixels(32, 240), 48);
}

}  // namespace
