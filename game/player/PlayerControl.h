#pragma once
// The minotaur on the tile grid: moves one tile at a time on input, collects thread,
// touches the entities on its tile, and takes its beat from the beat clock (control
// back after a pause, the shield count-down, the idle animation).
//
// This header holds what the beat clock needs of it; movement, contact, shield and
// death are filled in by the player code on top of these members. FakeUpdate is
// virtual so that tests can put a recording player in its place.
#include "engine/core/Behaviour.h"

namespace game {

class PlayerControl : public eng::Behaviour {
 public:
  int contTempo = -1;         // last beat received
  bool controlActivo = true;  // the player may move

  // Registers in the registry (TempoManager::player).
  void Awake() override;
  // The player's beat: control comes back and the beat is noted.
  virtual void FakeUpdate(int tempo);
};

}  // namespace game
