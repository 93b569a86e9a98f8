#pragma once
// One segment of a laser beam: it stands on its tile for four beats from the beat it
// was fired on, whatever rune plays. Harmful on the firing beat and the next, harmless
// from the second beat after, fading on the third and gone on the fourth. The turret
// fires one segment per tile up to the wall; the last shows where the beam meets it.
#include "game/enemies/IAProyectil.h"

namespace game {

class IALaser : public IAProyectil {
 public:
  void SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador) override;
  void CallUpdate(int tempo, TipoSonido turnoActual) override;
  bool FakeUpdate(int tempo, TipoSonido turnoActual);
  // The segment that meets the wall.
  void PonerSpriteDeLaserContraPared();
};

}  // namespace game
