#include "game/services/AdsManager.h"

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/TempoManager.h"
#include "game/ui/PopUpGameOver.h"

namespace game {

eng::Ads* AdsManager::ads() const { return engine().services.ads; }

void AdsManager::Awake() {
  TempoManager::Registrar(&TempoManager::adsManager, this);
  if (eng::Ads* a = ads(); a && !a->isInitialized()) a->Initialize();
}

void AdsManager::OnEnable() {
  eng::Ads* a = ads();
  if (!a || listener_) return;
  eng::Ads::RewardedListener l;
  l.completed = [this](const eng::AdInfo&) {
    eng::Log::Info("Rewarded ad has completed.");
    RewardedCompletado();
  };
  l.skipped = [this](const eng::AdInfo&) {
    eng::Log::Info("Rewarded ad was skipped.");
    RewardedCancelado();
  };
  listener_ = a->AddRewardedListener(std::move(l));
}

void AdsManager::OnDisable() {
  if (eng::Ads* a = ads(); a && listener_) a->RemoveRewardedListener(listener_);
  listener_ = 0;
}

void AdsManager::OnDestroy() { OnDisable(); }

void AdsManager::EnableBanner(bool enable) {
  eng::Ads* a = ads();
  if (enable && !bannerMostrandose) {
    bannerMostrandose = true;
    if (a) a->ShowBanner(eng::BannerPosition::Top, eng::BannerSize::AdaptiveFullWidth());
  } else if (!enable && bannerMostrandose) {
    bannerMostrandose = false;
    if (a) a->HideBanner();
  }
}

bool AdsManager::IsRewardedDisponible() const {
  eng::Ads* a = ads();
  return a && a->IsRewardedReady();
}

void AdsManager::MostrarRewarded() {
  eng::Ads* a = ads();
  if (a && a->IsRewardedReady()) a->ShowRewarded();
}

void AdsManager::RewardedCompletado() {
  if (TempoManager* tm = TempoManager::instance.get()) tm->BotonRevivirPulsado();
}

void AdsManager::RewardedCancelado() {
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->popUpGameOver) tm->popUpGameOver->ActivarBotonRevivirALaEsperaDeNuevoAnuncio();
}

}  // namespace game
