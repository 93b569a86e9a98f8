#include "game/story/DialogController.h"

#include "game/core/TempoManager.h"

namespace game {

void DialogController::Awake() { TempoManager::Registrar(&TempoManager::dialogController, this); }

void DialogController::EmpezarDialogo(IDDialogo /*id*/) {
  // The dialogue code adds: screen Cinematica, the panel and the script's first line.
}

}  // namespace game
