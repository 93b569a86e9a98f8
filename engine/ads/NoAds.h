#pragma once
#include "engine/ads/Ads.h"

namespace eng {

// No advertising at all (`--ads none`): it initializes, never has a rewarded
// advertisement ready (so the game never offers the revive) and shows no banner.
class NoAds : public Ads {
 public:
  const char* providerName() const override { return "none"; }
  bool isInitialized() const override { return initialized_; }
  void Initialize() override { initialized_ = true; }
  bool IsRewardedReady() const override { return false; }
  void ShowRewarded() override;
  void ShowBanner(BannerPosition, BannerSize) override {}
  void HideBanner() override {}
  bool bannerShown() const override { return false; }

 private:
  bool initialized_ = false;
};

}  // namespace eng
