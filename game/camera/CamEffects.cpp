#include "game/camera/CamEffects.h"

#include "game/core/TempoManager.h"

namespace game {

void CamEffects::Awake() { TempoManager::Registrar(&TempoManager::camEffects, this); }

void CamEffects::MatarEnemigo() {
  // The camera code adds the kill zoom: size - 0.1, back to the size over 0.05 s.
}

void CamEffects::CamShake(float /*intensidad*/) {
  // The camera code adds the shake: left, right, up, down by intensidad, 0.035 s each.
}

}  // namespace game
