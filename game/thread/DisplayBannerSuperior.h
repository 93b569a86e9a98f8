#pragma once
// The status banner at the top of the screen: the room's goal or the thread count.
//
// This header holds, for now, only what the map asks of it; the banner's own code
// replaces the body and adds the rest.
#include "engine/core/Behaviour.h"

namespace game {

class DisplayBannerSuperior : public eng::Behaviour {
 public:
  void Awake() override;
  // After every room change: the text that suits the new room or corridor.
  virtual void SeleccionarTextoSegunSala();
};

}  // namespace game
