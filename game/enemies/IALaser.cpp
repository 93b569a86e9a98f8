/*
 * Runs a beam segment's life by comparing each beat with the one it was fired on.
 */
#include "game/enemies/IALaser.h"

namespace game {

void IALaser::SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador) {
  PrepararDisparo(spawnpoint, tempoDeSpawn, idInvocador, false);
  MostrarSprite(0);
  EscalarBeat(true);
  ActualizarPosicion();
  if (gameObject().activeSelf()) DestruirSiSaleDelMapa();
}

void IALaser::CallUpdate(int tempo, TipoSonido turnoActual) { EscalarBeat(FakeUpdate(tempo, turnoActual)); }

bool IALaser::FakeUpdate(int tempo, TipoSonido /*turnoActual*/) {
  if (!gameObject().activeInHierarchy()) return false;
  DestruirSiSaleDelMapa();
  // The wall test may just have switched the segment off, and then the steps below must not touch
  // it.
  if (!gameObject().activeInHierarchy()) return false;
  const int i = indexDeInicializacion;
  if (tempo == i) {
    intocable = false;
    return true;
  }
  // Fired on beat 14, it turns harmless on 0, changes picture on 1 and is removed on 2; the
  // remainder carries the count into the next stanza.
  if (tempo == (i + 2) % 16) {
    intocable = true;
  } else if (tempo == (i + 3) % 16) {
    MostrarSprite(2);
  } else if (tempo == (i + 4) % 16) {
    DestruirBala();
  }
  return false;
}

void IALaser::PonerSpriteDeLaserContraPared() { MostrarSprite(1); }

}  // namespace game
