#pragma once
// The pumpkin: its fire points keep their authored places and directions, so a player
// learns its lines once.
#include "game/enemies/IADisparador.h"

namespace game {

class IACalabaza : public IADisparador {
 public:
  void ReposicionarSpawnBalas() override {}
};

}  // namespace game
