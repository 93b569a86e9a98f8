#include "game/enemies/IAVampiro.h"

#include "game/enemies/SpawnController.h"

namespace game {

bool IAVampiro::NoDisparaAdemas(int estrofa) const {
  size_t vivos = 0;
  for (const auto& b : listaMurcielagos)
    if (b) ++vivos;
  return vivos > 1 || estrofa == ultimaEstrofaDisparo;
}

void IAVampiro::Disparo() {
  ultimaEstrofaDisparo = estrofaActual;
  MostrarSprite(1);
  spriteadoDisparando = 4;
  if (EntidadEnemiga* bat = DispararDesde(0)) listaMurcielagos.push_back(bat);
}

void IAVampiro::TocadoPorPlayer() {
  if (!activada || intocable) return;
  for (auto& r : listaMurcielagos) {
    if (EntidadEnemiga* bat = r.get()) {
      bat->DestruirBala();
      if (spawnController) spawnController->DesactivarEntidadEnemiga(bat);
    }
  }
  listaMurcielagos.clear();
  Morir();
}

void IAVampiro::ReiniciarVariables() {
  IADisparador::ReiniciarVariables();
  listaMurcielagos.clear();
}

void IAVampiro::ReposicionarSpawnBalas() {
  pos = gameObject().position();
  if (balaSpawnpoint.empty() || !balaSpawnpoint[0]) return;
  if (!lugarTomado_) {
    lugarAutorizado_ = balaSpawnpoint[0]->localPosition();
    lugarTomado_ = true;
  }
  balaSpawnpoint[0]->SetLocalRotation(0);
  balaSpawnpoint[0]->SetLocalPosition(lugarAutorizado_);
  // On the bottom row the bat leaves above him; so it does wherever the tile below him
  // is no floor (a wall), instead of being born inside it.
  const bool sueloDebajo =
      EsSueloDeLaSala(balaSpawnpoint[0]->position()) && !EsMuroDeLaSala(balaSpawnpoint[0]->position());
  if (pos.y == 1.0f || !sueloDebajo) balaSpawnpoint[0]->SetPosition(pos + eng::Vec3{0, 1, 0});
}

}  // namespace game
