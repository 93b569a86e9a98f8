#include "game/enemies/SpawnController.h"

#include "game/core/TempoManager.h"

namespace game {

void SpawnController::Awake() { TempoManager::Registrar(&TempoManager::spawnController, this); }

void SpawnController::DesactivarEnemigosYaExistentes() {
  // The enemy code adds: pool enemies, bullets and traps of earlier areas; empty the
  // respawn queue.
}

void SpawnController::ComprobarRespawneos() {
  // The enemy code adds the respawn queue: respawn its oldest family once
  // contEstrofas reaches that family's due stanza.
}

void SpawnController::SpawnearEnemigo(TipoSonido /*tipoEnemigo*/, int /*indexSpawneo*/) {
  // The enemy code adds: recycle or make the family's enemy and let it wait for its slot.
}

void SpawnController::SpawnearPseudologo() {
  // Not built yet (enemies): bring Pseudologos onto the board with his dialogue.
}

}  // namespace game
