#pragma once
// Starts a run in a chosen area once the scene is up: the screen turns to play, the
// beat restarts so that the next counted beat is beat 0, the rooms completed are those
// before the area (its number / 2), and the minotaur is placed at the area's start.
// The scene has one only when the game is told where to start (--room, tests and tools):
// it skips the menus on the first load, and is made last in the scene so that every
// manager has copied its references before it runs.
#include "engine/core/Behaviour.h"
#include "game/core/SalaActual.h"

namespace game {

class InicioDePartida : public eng::Behaviour {
 public:
  SalaActual sala = SalaActual::Sala_1;
  void Start() override;
};

}  // namespace game
