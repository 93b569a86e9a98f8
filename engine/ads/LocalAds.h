#pragma once
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/ads/LocalAdsView.h"

namespace eng {

// The desktop stand-in for an advertising package (`--ads local`): it shows no real
// advertising and reaches no network, but lets the revive and banner flows be played
// and tested. After Initialize a rewarded "advertisement" is ready once `loadSeconds`
// have passed; showing it opens an in-game panel that completes after
// `durationSeconds` (the completed event) unless the player skips it first (the
// skipped event); the next one is ready `loadSeconds` after it closes. The banner is a
// strip drawn across the top of the screen. Times are real seconds (Update), so a
// paused game clock does not hold the panel up.
class LocalAds : public Ads {
 public:
  static constexpr const char* kNetwork = "local";
  static constexpr const char* kRewardedPlacement = "Rewarded_Local";
  static constexpr const char* kBannerPlacement = "Banner_Local";

  explicit LocalAds(LocalAdsView* view = nullptr) : view_(view) {}
  ~LocalAds() override;
  LocalAds(const LocalAds&) = delete;
  LocalAds& operator=(const LocalAds&) = delete;
  // The view is told (DetachedFromPackage) when it is replaced or the package goes.
  void SetView(LocalAdsView* view);
  // The words on the panel and the strip (the view, now and later, is given them).
  void SetTexts(LocalAdsTexts texts);
  const LocalAdsTexts& texts() const { return texts_; }
  LocalAdsView* view() const { return view_; }

  float loadSeconds = 1.0f;
  float durationSeconds = 5.0f;

  const char* providerName() const override { return "local"; }
  bool isInitialized() const override { return initialized_; }
  void Initialize() override;
  bool IsRewardedReady() const override;
  void ShowRewarded() override;
  void ShowBanner(BannerPosition position, BannerSize size) override;
  void HideBanner() override;
  bool bannerShown() const override { return bannerShown_; }
  void Update(float realSeconds) override;

  // The player closes the panel early (its skip button, or Escape).
  void Skip();
  bool rewardedShowing() const { return showing_; }
  float secondsLeft() const { return showing_ ? durationSeconds - watched_ : 0; }

 private:
  void Close();
  enum class Event { Completed, Skipped };
  LocalAdsView* view_;
  bool initialized_ = false;
  bool showing_ = false;
  float loadLeft_ = 0;  // until the next one is ready
  float watched_ = 0;
  bool bannerShown_ = false;
  std::vector<Event> events_;
  LocalAdsTexts texts_;
};

}  // namespace eng
