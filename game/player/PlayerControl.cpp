#include "game/player/PlayerControl.h"

#include "game/core/TempoManager.h"

namespace game {

void PlayerControl::Awake() { TempoManager::Registrar(&TempoManager::player, this); }

void PlayerControl::FakeUpdate(int tempo) {
  controlActivo = true;
  contTempo = tempo;
  // The player code adds: the idle animation counter, the shield count-down and the
  // idle pose on Juego and Intro.
}

}  // namespace game
