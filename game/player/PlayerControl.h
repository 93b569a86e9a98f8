#pragma once
// The minotaur on the tile grid: moves one tile at a time on input, collects thread,
// touches the entities on its tile, and takes its beat from the beat clock (control
// back after a pause, the shield count-down, the idle animation).
//
// This header holds what the beat clock needs of it; movement, contact, shield and
// death are filled in by the player code on top of these members. FakeUpdate is
// virtual so that tests can put a recording player in its place.
#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"
#include "game/core/SalaActual.h"

namespace game {

class PlayerControl : public eng::Behaviour {
 public:
  int contTempo = -1;         // last beat received
  bool controlActivo = true;  // the player may move
  // The player's tile for every contact test; off the board until first placed.
  eng::Vec3 pos{0, 0, -100};
  // The rune-swap hint shown over the player (the map shows and hides it).
  eng::Ref<eng::GameObject> textoPulsarEspacio;

  // Registers in the registry (TempoManager::player).
  void Awake() override;
  // The player's beat: control comes back and the beat is noted.
  virtual void FakeUpdate(int tempo);
  // Every room change (the map): the player stands on the room's playerSpawn.
  virtual void RecolocarPlayer(SalaActual sala);
};

}  // namespace game
