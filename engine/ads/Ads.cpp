/*
 * Keeps the listeners for rewarded events, ties the package to an engine's end-of-frame hook and
 * turns banner sizes in dp into pixels. A derived class calls the Notify methods to send its
 * events.
 */
#include "engine/ads/Ads.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

// The hook captures this, so it has to go before the object does.
Ads::~Ads() { Detach(); }

int Ads::AddRewardedListener(RewardedListener listener) {
  int id = nextListener_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Ads::RemoveRewardedListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

void Ads::NotifyCompleted(const AdInfo& info) {
  auto copy = listeners_;  // a listener may remove itself
  for (auto& e : copy)
    if (e.listener.completed) e.listener.completed(info);
}

void Ads::NotifySkipped(const AdInfo& info) {
  auto copy = listeners_;
  for (auto& e : copy)
    if (e.listener.skipped) e.listener.skipped(info);
}

void Ads::AttachTo(Engine& engine) {
  // Dropping the old hook first prevents two updates per frame after a second AttachTo.
  Detach();
  engine_ = &engine;
  hook_ = engine.AddEndFrameHook([this](Engine& e) { Update(e.time.unscaledDeltaTime); });
}

void Ads::Detach() {
  if (engine_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

int Ads::DpToPixels(int dp, float dpi) {
  float scale = (dpi > 0 ? dpi : 160.0f) / 160.0f;
  // Adding 0.5 rounds to nearest: 33 dp at 240 dpi is 49.5, giving 50 pixels.
  return static_cast<int>(scale * static_cast<float>(dp) + 0.5f);
}

int Ads::AdaptiveBannerHeightDp(int screenHeightPx, float dpi) {
  if (screenHeightPx <= DpToPixels(400, dpi)) return 32;
  if (screenHeightPx <= DpToPixels(720, dpi)) return 50;
  return 90;
}

}  // namespace eng
