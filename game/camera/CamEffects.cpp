#include "game/camera/CamEffects.h"

#include "game/core/TempoManager.h"

namespace game {

void CamEffects::Awake() { TempoManager::Registrar(&TempoManager::camEffects, this); }

void CamEffects::ZoomMap() {
  camFocus = CamFocus::CentradoAMapa;
  // The camera code adds: the rig to the room centre's x with z = -10, then a re-fit.
}

void CamEffects::ZoomObjeto(eng::GameObject* /*objetivoAEnfocar*/) {
  camFocus = CamFocus::Seguimiento;
  // The camera code adds: follow the target (the player when none) on x.
}

void CamEffects::MatarEnemigo() {
  // The camera code adds the kill zoom: size - 0.1, back to the size over 0.05 s.
}

void CamEffects::CamShake(float /*intensidad*/) {
  // The camera code adds the shake: left, right, up, down by intensidad, 0.035 s each.
}

}  // namespace game
