#include "game/world/TriggerFinDelLaberinto.h"

#include "engine/core/Physics.h"
#include "game/core/TempoManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/SaveManager.h"

namespace game {

void TriggerFinDelLaberinto::OnTriggerEnter(eng::Collider& other) {
  if (triggerYaUsado || !other.gameObject().CompareTag("Player")) return;
  triggerYaUsado = true;
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  if (tm->saveManager && tm->hiloGenerator) tm->saveManager->SetRecord(tm->hiloGenerator->hiloRecorrido);
  tm->CompletarSalaFX();
  // The hold runs on the registry, which outlives the scene reload it ends with.
  tm->Invoke("FinDelLaberinto", segundosHastaElMenu, [] {
    if (TempoManager* t = TempoManager::instance.get()) t->ReiniciamosJuego();
  });
}

}  // namespace game
