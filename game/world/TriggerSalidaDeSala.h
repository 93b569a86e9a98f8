#pragma once
// The exit door: a volume around a door (the trigger's first child) that keeps the door
// shut until the thread says the player has collected enough, opens it while he stands
// inside with enough thread, shuts it again if he steps back out before crossing, and
// stays open for good once he has crossed. A shut door's tile is a fence of the room.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Mapa;
class AudioControl;
class HiloGenerator;

class TriggerSalidaDeSala : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> puertaAAbrir;  // the door: the trigger's first child
  bool puertaAbierta = false;
  eng::Ref<Mapa> mapa;
  eng::Ref<AudioControl> audioControl;
  eng::Ref<HiloGenerator> hilo;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Set-up: the door's tile becomes a shut fence of the current room.
  void AddVallasCerradasACasillasNoPisables();
  void AbrirPuerta(bool abrimos);
  void DesactivarTrigger();

 private:
  void JugadorDentro();
};

}  // namespace game
