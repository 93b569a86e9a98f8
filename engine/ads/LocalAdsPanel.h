#pragma once
#include "engine/ads/Ads.h"
#include "engine/ads/LocalAdsView.h"
#include "engine/core/Behaviour.h"

namespace eng {

class GameObject;
class LocalAds;
class Image;
class Label;
class RectTransform;

// What the stand-in advertising puts on the screen, on its own canvas above the game's:
// the rewarded panel (a title that says it is a stand-in, the seconds left, a progress
// bar and a Skip button; it covers the screen and takes every press while it shows) and
// the banner strip across the top, as high as an adaptive banner for the screen. It
// lives on an object that survives scene loads; Create builds it and hands it to the
// package as its view. The two unlink themselves from each other when either goes
// first; the Skip button reaches the package through engine.services.ads.
class LocalAdsPanel : public Behaviour, public LocalAdsView {
 public:
  static LocalAdsPanel* Create(Engine& engine, LocalAds& ads);

  void ShowRewardedPanel(float durationSeconds) override;
  void UpdateRewardedPanel(float secondsLeft, float progress) override;
  void HideRewardedPanel() override;
  void ShowBannerStrip(BannerPosition position, BannerSize size) override;
  void HideBannerStrip() override;
  void ShowTexts(const LocalAdsTexts& texts) override;
  void DetachedFromPackage() override { ads_ = nullptr; }

  void LateUpdate() override;
  void OnDestroy() override;

  GameObject* panel() const { return panel_; }
  GameObject* skipButton() const { return skip_; }
  GameObject* banner() const { return banner_; }
  Label* countdown() const { return countdown_; }
  Label* title() const { return title_; }
  Label* skipText() const { return skipText_; }
  Image* bar() const { return bar_; }
  // The strip's height in screen pixels for the current screen.
  int BannerHeightPixels() const;

 private:
  void Build();
  void LayoutBanner();
  LocalAds* ads_ = nullptr;
  GameObject* panel_ = nullptr;
  GameObject* skip_ = nullptr;
  GameObject* banner_ = nullptr;
  Label* countdown_ = nullptr;
  Label* bannerText_ = nullptr;
  Label* title_ = nullptr;
  Label* note_ = nullptr;
  Label* skipText_ = nullptr;
  std::string countdownFormat_ = LocalAdsTexts().countdown;
  float secondsLeft_ = 0;
  Image* bar_ = nullptr;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  BannerSize bannerSize_;
};

}  // namespace eng
