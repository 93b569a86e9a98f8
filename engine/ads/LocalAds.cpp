/*
 * Runs the life of a rewarded panel on real seconds: Initialize starts a load countdown,
 * ShowRewarded opens the panel once that has run out, and Close, reached from Skip or Update,
 * starts the countdown again. Outcomes wait in events_ until Update delivers them. The view is
 * optional, and the timing is the same without one.
 */
#include "engine/ads/LocalAds.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

LocalAds::~LocalAds() {
  if (view_) view_->DetachedFromPackage();
}

void LocalAds::SetView(LocalAdsView* view) {
  if (view_ == view) return;
  LocalAdsView* old = view_;
  // The new view is in place before the old one is told, so view() no longer returns the old one
  // during that call.
  view_ = view;
  if (old) old->DetachedFromPackage();
  if (view_) view_->ShowTexts(texts_);
}

void LocalAds::SetTexts(LocalAdsTexts texts) {
  texts_ = std::move(texts);
  if (view_) view_->ShowTexts(texts_);
}

void LocalAds::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  loadLeft_ = loadSeconds;
  Log::Info("Advertising: local stand-in (no real advertising).");
}

bool LocalAds::IsRewardedReady() const { return initialized_ && !showing_ && loadLeft_ <= 0; }

void LocalAds::ShowRewarded() {
  if (!IsRewardedReady()) return;
  showing_ = true;
  watched_ = 0;
  if (view_) view_->ShowRewardedPanel(durationSeconds);
}

void LocalAds::Skip() {
  // Stops a second press from queuing another Skipped event and restarting the load.
  if (!showing_) return;
  Close();
  events_.push_back(Event::Skipped);
}

void LocalAds::Close() {
  showing_ = false;
  loadLeft_ = loadSeconds;
  if (view_) view_->HideRewardedPanel();
}

void LocalAds::ShowBanner(BannerPosition position, BannerSize size) {
  if (!initialized_) {
    Log::Warning("Advertising: a banner was asked for before Initialize; none is shown.");
    return;
  }
  bannerShown_ = true;
  if (view_) view_->ShowBannerStrip(position, size);
}

void LocalAds::HideBanner() {
  if (!bannerShown_) return;
  bannerShown_ = false;
  if (view_) view_->HideBannerStrip();
}

void LocalAds::Update(float realSeconds) {
  float dt = std::max(0.0f, realSeconds);
  if (initialized_ && !showing_ && loadLeft_ > 0) loadLeft_ -= dt;
  if (showing_) {
    watched_ += dt;
    if (watched_ >= durationSeconds) {
      Close();
      events_.push_back(Event::Completed);
    } else if (view_) {
      view_->UpdateRewardedPanel(durationSeconds - watched_, watched_ / durationSeconds);
    }
  }
  // Events go out here, never from inside the game's own calls.
  std::vector<Event> out;
  // The swap empties events_ before listeners run, so an event queued by a listener waits for the
  // next Update and cannot disturb this loop.
  out.swap(events_);
  AdInfo info{kNetwork, kRewardedPlacement};
  for (Event e : out) {
    if (e == Event::Completed)
      NotifyCompleted(info);
    else
      NotifySkipped(info);
  }
}

}  // namespace eng
