/*
 * Moves a bat by random single-tile steps and keeps its wings going between them. Each beat
 * updates the picture first, then a beat of its own rune tries a move. Steps start from the
 * logical tile `pos`, which changes together with the object's position.
 */
#include "game/enemies/IABat.h"

#include <algorithm>

#include "game/core/TempoManager.h"
#include "game/world/CrearInfoNiveles.h"

namespace game {

void IABat::SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador) {
  PrepararDisparo(spawnpoint, tempoDeSpawn, idInvocador, true);
  if (!tempoManager) tempoManager = TempoManager::instance;
  // A bat flies upright whatever the fire point's turn.
  gameObject().SetRotation(0);
  EscalarYColorearBeat(true);
  ActualizarPosicion();
}

void IABat::CallUpdate(int tempo, TipoSonido turnoActual) { EscalarYColorearBeat(FakeUpdate(tempo, turnoActual)); }

bool IABat::FakeUpdate(int tempo, TipoSonido turnoActual) {
  contTempo = tempo;
  if (!gameObject().activeInHierarchy()) return false;
  Animar();
  // Leaving after Animar, not before it, lets the wings flap on beats of other runes too.
  if (turnoActual != tipoSonido) return false;
  MoverseRandom(4);
  ActualizarPosicion();
  return true;
}

void IABat::Animar() {
  if (contTempo == 3 || contTempo == 11)
    MostrarSprite(0);
  else if (contTempo == 7 || contTempo == 15)
    MostrarSprite(1);
}

void IABat::MoverseRandom(int intentosRestantes) {
  static constexpr eng::Vec3 kPasos[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
  const CrearInfoNiveles* info = InfoDelMapa();
  if (!tempoManager) tempoManager = TempoManager::instance;
  for (int n = 0; n < intentosRestantes; ++n) {
    // Each draw is independent and may repeat a failed direction, so the bat can stay put although
    // a neighbour is free: with one free side and uniform draws, four tries all miss in 81 of 256
    // cases.
    const eng::Vec3 candidato = pos + kPasos[engine().random.Range(0, 4)];
    if (!info) continue;
    // Never into a wall, nor off the room's floor through an open doorway.
    if (EsMuroDeLaSala(candidato) || !EsSueloDeLaSala(candidato)) continue;
    if (tempoManager && tempoManager->AlgunBatEnCasilla(candidato)) continue;
    gameObject().SetPosition(candidato);
    pos = candidato;
    return;
  }
}

}  // namespace game
