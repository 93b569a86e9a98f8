/*
 * Connects the advertising package with the banner and the revive flow. Awake registers the object
 * and starts the package, then one listener is kept from OnEnable to OnDisable; it passes a
 * finished or skipped advertisement on to TempoManager or its game-over panel. MostrarRewarded
 * only starts an advertisement, whose result arrives through that listener.
 */
#include "game/services/AdsManager.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/ads/Ads.h"
#include "engine/ads/LocalAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"
#include "game/ui/PopUpGameOver.h"

namespace game {

eng::Ads* AdsManager::ads() const { return engine().services.ads; }

void AdsManager::Awake() {
  TempoManager::Registrar(&TempoManager::adsManager, this);
  if (eng::Ads* a = ads(); a && !a->isInitialized()) a->Initialize();
}

void AdsManager::Start() {
  // The cast gives null for any other package, so only LocalAds has its texts replaced.
  auto* local = dynamic_cast<eng::LocalAds*>(ads());
  TempoManager* tm = TempoManager::instance.get();
  LanguageManager* lang = tm ? tm->languageManager.get() : nullptr;
  if (!local || !lang) return;
  // The texts are changed in a copy, so a key the language sheet lacks keeps its present wording.
  eng::LocalAdsTexts t = local->texts();
  for (auto [clave, texto] : {std::pair{"Anuncio_Titulo", &t.title}, std::pair{"Anuncio_Nota", &t.note},
                              std::pair{"Anuncio_Cuenta", &t.countdown}, std::pair{"Anuncio_Saltar", &t.skip},
                              std::pair{"Anuncio_Banner", &t.banner}})
    if (std::optional<std::string> s = lang->GetText(clave)) *texto = *s;
  local->SetTexts(std::move(t));
}

void AdsManager::OnEnable() {
  eng::Ads* a = ads();
  // A non-zero listener_ means already registered; a second registration would make one finished
  // advertisement start the revive twice.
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
  // The callbacks hold this object's pointer and must go before it does. Zeroing the id makes the
  // later call from OnDestroy do nothing.
  if (eng::Ads* a = ads(); a && listener_) a->RemoveRewardedListener(listener_);
  listener_ = 0;
}

void AdsManager::OnDestroy() { OnDisable(); }

void AdsManager::EnableBanner(bool enable) {
  eng::Ads* a = ads();
  // The flag follows the request even without a package.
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
