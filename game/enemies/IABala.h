#pragma once
// A bullet: fired from a shooter's point, it flies one tile on every beat of its
// family along its own negative x axis (the fire point's rotation decides the way)
// until it enters a bullet-stopping wall, and hurts the player on its tile. It carries
// its shooter's id, so the game-over panel names who fired it.
#include "game/enemies/IAProyectil.h"

namespace game {

class IABala : public IAProyectil {
 public:
  void SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador) override;
  void CallUpdate(int tempo, TipoSonido turnoActual) override;
  // Moves on its family's beats; whether it moved.
  bool FakeUpdate(int tempo, TipoSonido turnoActual);
};

}  // namespace game
