/*
 * Sends the player to the destination area on first contact and retires the trigger. Start stores
 * the map and the area being left, which OnTriggerEnter needs in order to decide whether a room
 * was completed.
 */
#include "game/world/TriggerCambioDeSala.h"

#include "engine/core/Physics.h"
#include "game/core/TempoManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void TriggerCambioDeSala::Start() {
  if (!TempoManager::instance) return;
  mapa = TempoManager::instance->mapa;
  if (mapa) infoSalaActual = mapa->infoSalaActual;
}

void TriggerCambioDeSala::OnTriggerEnter(eng::Collider& other) {
  if (triggerYaUsado || !other.gameObject().CompareTag("Player")) return;
  TempoManager* tm = TempoManager::instance.get();
  if (!hilo && tm) hilo = tm->hiloGenerator;
  // Set before the room change, so a further contact cannot count the room twice.
  triggerYaUsado = true;
  if (mapa) {
    // Judged by the area stored at Start; corridors add nothing.
    if (infoSalaActual && infoSalaActual->tipoSala != CrearInfoNiveles::TipoSala::Pasillo) ++mapa->salasCompletadas;
    mapa->CambiarSalaActual(salaDestino);
  }
  if (tm) tm->CompletarSalaFX();
  DesactivarTrigger();
}

void TriggerCambioDeSala::DesactivarTrigger() { gameObject().SetActive(false); }

}  // namespace game
