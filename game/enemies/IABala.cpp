/*
 * Moves a bullet one step per matching beat, updating its tile first and then testing it for a
 * wall or missing floor; the firing beat makes the same checks without a step.
 */
#include "game/enemies/IABala.h"

namespace game {

void IABala::SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador) {
  PrepararDisparo(spawnpoint, tempoDeSpawn, idInvocador, true);
  EscalarYColorearBeat(true);
  ActualizarPosicion();
  if (gameObject().activeSelf()) DestruirSiSaleDelMapa();
}

void IABala::CallUpdate(int tempo, TipoSonido turnoActual) { EscalarYColorearBeat(FakeUpdate(tempo, turnoActual)); }

bool IABala::FakeUpdate(int tempo, TipoSonido turnoActual) {
  contTempo = tempo;
  // The beat is noted even when ignored; false gives CallUpdate the off-beat look.
  if (!gameObject().activeInHierarchy() || turnoActual != tipoSonido) return false;
  gameObject().SetPosition(gameObject().position() + DireccionDeAvance(gameObject().rotation()));
  ActualizarPosicion();
  DestruirSiSaleDelMapa();
  return true;
}

}  // namespace game
