#include "game/thread/DisplayBannerSuperior.h"

#include "game/core/TempoManager.h"

namespace game {

void DisplayBannerSuperior::Awake() { TempoManager::Registrar(&TempoManager::displayBannerSuperior, this); }

void DisplayBannerSuperior::SeleccionarTextoSegunSala() {
  // The banner code adds: the goal text of a room without thread, else the count.
}

}  // namespace game
