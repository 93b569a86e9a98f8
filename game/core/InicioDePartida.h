#pragma once
// Starts a run in a chosen area once the scene is up: the screen turns to play, the
// beat restarts so that the next counted beat is beat 0, the rooms completed are those
// before the area (its number / 2), and the minotaur is placed at the area's start.
// It stands in for the main menu's "play" until the menus exist, and is made last in
// the scene so that every manager has copied its references before it runs.
#include "engine/core/Behaviour.h"
#include "game/core/SalaActual.h"

namespace game {

class InicioDePartida : public eng::Behaviour {
 public:
  SalaActual sala = SalaActual::Sala_1;
  void Start() override;
};

}  // namespace game
