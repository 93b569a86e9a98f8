#pragma once
// The room-change trigger: a volume on a room's way out. When the player's volume
// enters it, the game moves on to the area it leads to (counting a room left behind as
// completed), the world holds for the room-change pause, and the trigger switches
// itself off, so it fires once.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/SalaActual.h"

namespace game {

class CrearInfoNiveles;
class Mapa;
class HiloGenerator;

class TriggerCambioDeSala : public eng::Behaviour {
 public:
  bool triggerYaUsado = false;
  CrearInfoNiveles* infoSalaActual = nullptr;    // the area current when the trigger started
  SalaActual salaDestino = SalaActual::Ninguna;  // authored: where it leads
  eng::Ref<Mapa> mapa;
  eng::Ref<HiloGenerator> hilo;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void DesactivarTrigger();
};

}  // namespace game
