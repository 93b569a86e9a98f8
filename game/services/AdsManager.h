#pragma once
// The game's side of the advertising package: the banner at the top of the screen and
// the rewarded advertisements that buy a revive.
//
// So far only what the player asks of it is declared here (a hit may be absorbed while
// the banner shows). The advertising glue's owner completes the class: registration,
// EnableBanner, the rewarded advertisements and their listeners.
#include "engine/core/Behaviour.h"

namespace game {

class AdsManager : public eng::Behaviour {
 public:
  bool bannerMostrandose = false;  // the banner is being shown

  bool isBannerActivo() const { return bannerMostrandose; }
};

}  // namespace game
