#pragma once
// Where a room's designer put an enemy or a spike trap by hand: its family, the track
// slot it waits for and, for traps, whether the spikes start out. The room template
// leaves this marker on the tile when the enemy catalogue has no template for the
// family (a room checked without the game's enemies, or a family yet to come).
#include "engine/core/Behaviour.h"
#include "game/core/TipoSonido.h"

namespace content {

class ColocacionEnemiga : public eng::Behaviour {
 public:
  game::TipoSonido familia = game::TipoSonido::Empty;
  int indexSpawneo = 0;
  bool pinchosEmpiezanFuera = false;
};

}  // namespace content
