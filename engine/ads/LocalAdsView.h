#pragma once
#include <string>

#include "engine/ads/Ads.h"

namespace eng {

// The words on the stand-in's panel and strip. The engine knows no language: the game
// passes its own texts in (LocalAds::SetTexts); these are what shows until it does.
// In `countdown` "{s}" stands for the whole seconds still to watch.
struct LocalAdsTexts {
  std::string title = "Advertisement";
  std::string note = "A stand-in: no real advertising is shown. Watch it to the end to earn the reward.";
  std::string countdown = "Reward in {s} s";
  std::string skip = "Skip";
  std::string banner = "Banner (a stand-in, no advertising)";
};

// What the stand-in advertising shows on the screen; LocalAdsPanel draws it with the
// user-interface toolkit. Without a view (headless) the logic runs unseen.
class LocalAdsView {
 public:
  virtual ~LocalAdsView() = default;
  virtual void ShowRewardedPanel(float durationSeconds) = 0;
  // Seconds still to watch, and the part watched (0..1).
  virtual void UpdateRewardedPanel(float secondsLeft, float progress) = 0;
  virtual void HideRewardedPanel() = 0;
  virtual void ShowBannerStrip(BannerPosition position, BannerSize size) = 0;
  virtual void HideBannerStrip() = 0;
  // The words to show from now on.
  virtual void ShowTexts(const LocalAdsTexts& /*texts*/) {}
  // The package no longer uses this view (it was given another one, or is gone).
  virtual void DetachedFromPackage() {}
};

}  // namespace eng
