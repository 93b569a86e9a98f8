#pragma once
// What the three projectiles (bullet, beam segment, bat) share: the beat they were
// fired on, their own first set-up (they are never switched off while waiting, so
// they skip the enemies' start-up), being fired from a shooter's point, and hurting
// the player who shares their tile.
#include <string>

#include "game/enemies/EntidadEnemiga.h"

namespace game {

class IAProyectil : public EntidadEnemiga {
 public:
  int indexDeInicializacion = 0;  // the beat on which it was fired
  bool inicializada = false;      // first set-up done

  void Start() override;
  void TocadoPorPlayer() override;
  // Projectiles are never switched on by a spawn wait: nothing to reset or aim.
  void ReiniciarVariables() override {}
  void ReposicionarSpawnBalas() override {}

  // First set-up: the registry's references, the picture, the projectile container.
  void CargarComponentes();
  void Inicializar();
  // Back to the pool when it stands on a bullet-stopping wall or off the room's floor.
  void DestruirSiSaleDelMapa();

  // The unit step of a projectile turned by `grados` about the view axis: along its
  // own negative x axis (0 left, 90 down, 180 right, 270 up). Whole quarter turns are
  // exact, so a bullet stays on whole tiles however far it flies.
  static eng::Vec3 DireccionDeAvance(float grados);

 protected:
  // Steps 1 to 3 of being fired; the class adds its own look, then Colocado().
  void PrepararDisparo(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador,
                       bool tomaSalaActual);
};

}  // namespace game
