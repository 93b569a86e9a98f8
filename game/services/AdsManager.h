#pragma once
// The game's side of the advertising package (engine.services.ads): the banner at the
// top of the screen and the rewarded advertisements that buy a revive.
//
// One lives in every game scene, registered as the registry's `adsManager`. At creation
// it initializes the package when that has not been done yet. While it is enabled it
// listens to the package's two rewarded events: an advertisement watched to the end
// starts the revive (TempoManager::BotonRevivirPulsado); a skipped one sends the
// game-over panel back to waiting for the next advertisement. Without a package (none
// installed) every call does nothing and no advertisement is ever ready. The desktop
// stand-in's panel is given the language sheet's words at Start.
#include "engine/core/Behaviour.h"

namespace eng {
class Ads;
}

namespace game {

class AdsManager : public eng::Behaviour {
 public:
  bool bannerMostrandose = false;  // the banner is being shown

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Shows (true) or hides (false) the banner across the top of the screen, in the
  // package's adaptive size for the screen's width. A repeated call with the same value
  // asks nothing of the package.
  void EnableBanner(bool enable);
  bool isBannerActivo() const { return bannerMostrandose; }
  // Whether a rewarded advertisement is ready to be shown.
  bool IsRewardedDisponible() const;
  // Shows a rewarded advertisement when one is ready; otherwise nothing happens.
  void MostrarRewarded();
  // The package's events, in the game's words.
  void RewardedCompletado();
  void RewardedCancelado();

 private:
  eng::Ads* ads() const;
  int listener_ = 0;
};

}  // namespace game
