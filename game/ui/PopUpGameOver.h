#pragma once
// The panel that slides in after the minotaur's death: who killed him, how far the run
// went, the next room to reach, and a revive for a rewarded advertisement.
//
// So far only what the player's death sequence calls is declared here. The panel's
// owner completes the class (its widgets, the progress animation, the revive button)
// and makes AbrirGameOver concrete.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class PopUpGameOver : public eng::Behaviour {
 public:
  // Opens (true) or closes (false) the panel; `idAsesino` is the killer's idEnemigo.
  virtual void AbrirGameOver(bool mostrar, const std::string& idAsesino) = 0;
};

}  // namespace game
