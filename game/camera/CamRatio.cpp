#include "game/camera/CamRatio.h"

#include "game/core/TempoManager.h"

namespace game {

void CamRatio::Awake() { TempoManager::Registrar(&TempoManager::camRatio, this); }

void CamRatio::ActivarBotonCentralCruceta(bool /*activar*/) {
  // The camera code adds: while the pad is in use, show or hide its centre button.
}

}  // namespace game
