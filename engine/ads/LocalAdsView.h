#pragma once
#include "engine/ads/Ads.h"

namespace eng {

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
  // The package no longer uses this view (it was given another one, or is gone).
  virtual void DetachedFromPackage() {}
};

}  // namespace eng
