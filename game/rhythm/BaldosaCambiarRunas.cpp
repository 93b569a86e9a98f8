#include "game/rhythm/BaldosaCambiarRunas.h"

#include "game/core/TempoManager.h"
#include "game/world/Mapa.h"

namespace game {

void BaldosaCambiarRunas::Awake() {
  pos = gameObject().position();
  if (TempoManager::instance && TempoManager::instance->mapa) TempoManager::instance->mapa->AddBaldosa(this);
}

void BaldosaCambiarRunas::Start() { pos = gameObject().position(); }

void BaldosaCambiarRunas::ActivarBaldosa(bool activamos) {
  if (baldosaDisponible == activamos) return;
  baldosaDisponible = activamos;
  // The rune swap code adds the cue "BaldosaIn" or "BaldosaOut".
}

}  // namespace game
