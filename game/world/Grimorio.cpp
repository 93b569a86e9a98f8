/*
 * Saves a checkpoint as soon as the book is created and shows the book open if the save data
 * already lists its index. Awake takes that index from the map's current area, looks it up, then
 * records it. On a book not yet listed the collider stays enabled, and the player's touch starts
 * the dialogue and disables it.
 */
#include "game/world/Grimorio.h"

#include <algorithm>

#include "engine/core/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TempoManager.h"
#include "game/story/DialogController.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void Grimorio::Awake() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  saveManager = tm->saveManager;
  // Mapa sets infoSalaActual before it instances the room, so a book created during that build
  // reads its own corridor.
  infoPasillo = tm->mapa ? tm->mapa->infoSalaActual : nullptr;
  if (infoPasillo) indexGrimorio = infoPasillo->numHabitacion;
  if (saveManager) {
    const std::vector<int>& abiertos = saveManager->GetGrimoriosDesbloqueados();
    // This lookup must come before GuardarGrimorio, which records the same index; the other way
    // round, a first visit could pass for a return.
    grimorioYaDesbloqueado = std::find(abiertos.begin(), abiertos.end(), indexGrimorio) != abiertos.end();
  }
  if (grimorioYaDesbloqueado) DesactivarTrigger();
  GuardarGrimorio();
}

void Grimorio::GuardarGrimorio() {
  if (!saveManager) return;
  TempoManager* tm = TempoManager::instance.get();
  // With no thread generator, the checkpoint is saved with 0 thread.
  int hiloRecorrido = tm && tm->hiloGenerator ? tm->hiloGenerator->hiloRecorrido : 0;
  saveManager->SetGrimorioDesbloqueado(indexGrimorio);
  saveManager->SetUltimoGrimorioUsado(indexGrimorio);
  saveManager->SetHiloEnUltimoGrimorioUsado(hiloRecorrido);
}

void Grimorio::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->dialogController) tm->dialogController->EmpezarDialogo(IDDialogo::Grimorio);
  DesactivarTrigger();
}

void Grimorio::DesactivarTrigger() {
  PonerSpriteGrimorioAbierto();
  if (auto* volumen = GetComponent<eng::Collider>()) volumen->SetEnabled(false);
}

void Grimorio::PonerSpriteGrimorioAbierto() {
  if (auto* dibujo = gameObject().GetComponentInParent<eng::SpriteRenderer>()) dibujo->sprite = spriteGrimorioAbierto;
}

}  // namespace game
