#pragma once
// Screen fitting: camera size by screen ratio, the on-screen pad and banner space.
//
// This header holds, for now, only what the map asks of it; the camera code replaces
// the body and adds the rest.
#include "engine/core/Behaviour.h"

namespace game {

class CamRatio : public eng::Behaviour {
 public:
  void Awake() override;
  // The pad's centre button, shown while the player stands on an active rune-swap tile.
  virtual void ActivarBotonCentralCruceta(bool activar);
};

}  // namespace game
