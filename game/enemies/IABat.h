#pragma once
// A vampire's bat: on every beat of its family it flutters to a random free neighbour
// tile (never a wall, never a tile another bat holds), flaps its wings on beats 3, 7,
// 11 and 15, and hurts the player on its tile. It stays until its vampire dies.
#include "game/enemies/IAProyectil.h"

namespace game {

class TempoManager;

class IABat : public IAProyectil {
 public:
  eng::Ref<TempoManager> tempoManager;

  void SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador) override;
  void CallUpdate(int tempo, TipoSonido turnoActual) override;
  bool FakeUpdate(int tempo, TipoSonido turnoActual);
  // Up to `intentosRestantes` random directions; the first free one is taken.
  void MoverseRandom(int intentosRestantes);
  void Animar();
};

}  // namespace game
