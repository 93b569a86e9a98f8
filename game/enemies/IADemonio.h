#pragma once
// The demon: three bullets abreast toward the room centre, one in front of it and one
// on each side, along the axis on which the centre is strictly farther (a tie goes to
// the vertical).
#include "game/enemies/IADisparador.h"

namespace game {

class IADemonio : public IADisparador {
 public:
  void ReposicionarSpawnBalas() override;
};

}  // namespace game
