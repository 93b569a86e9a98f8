/*
 * Keeps a row of fire points in step with the turret's aim and fires once from each of them.
 * ReposicionarSpawnBalas turns point 0 toward the room's centre, then
 * CalcularBalaSpawnPointsParaBeam grows or trims the row that starts there. Both work on
 * balaSpawnpoint, the list Disparo walks, so a shot follows the row left by the latest aim.
 */
#include "game/enemies/IATorretaLaser.h"

#include <algorithm>

#include "game/enemies/IALaser.h"
#include "game/world/CrearInfoNiveles.h"

namespace game {

void IATorretaLaser::ReposicionarSpawnBalas() {
  pos = gameObject().position();
  float grados = 0;
  const eng::Vec3 d = IABruja::DireccionHaciaCentro(pos, CentroSala(), &grados);
  ColocarSpawnpoint(0, d, grados);
  CalcularBalaSpawnPointsParaBeam(d);
}

void IATorretaLaser::CalcularBalaSpawnPointsParaBeam(eng::Vec3 dir) {
  if (balaSpawnpoint.empty() || !balaSpawnpoint[0]) return;
  const CrearInfoNiveles* info = InfoDelMapa();
  eng::Vec3 p = balaSpawnpoint[0]->position();
  auto esMuro = [&](const eng::Vec3& t) { return info && EsMuroDeLaSala(t); };
  // A turret right against a wall has no beam: none of it behind the wall either.
  const size_t hasta = esMuro(p) ? 1 : static_cast<size_t>(kMaxSegmentos);
  // Entry k lies k tiles from point 0. With point 0 at x = 3, a step of +1 and a wall at x = 6,
  // points land on 4 and 5; at k = 3 the next tile is wall, so entries from 3 on go and three
  // remain.
  for (size_t k = 1; k <= hasta; ++k) {
    if (k == hasta || esMuro(p + dir)) {
      // The wall (or the longest beam): points beyond it, from an earlier and longer
      // beam, go.
      for (size_t j = k; j < balaSpawnpoint.size(); ++j)
        if (balaSpawnpoint[j]) engine().Destroy(balaSpawnpoint[j].get());
      if (balaSpawnpoint.size() > k) balaSpawnpoint.resize(k);
      return;
    }
    const eng::Vec3 siguiente = p + dir;
    eng::GameObject* anterior = balaSpawnpoint[k - 1].get();
    if (k < balaSpawnpoint.size() && balaSpawnpoint[k]) {
      balaSpawnpoint[k]->SetPosition(siguiente);
      balaSpawnpoint[k]->SetRotation(anterior ? anterior->rotation() : 0);
    } else {
      eng::GameObject* copia = engine().CreateObject(kNombreSpawnpoint, anterior ? anterior->parent() : &gameObject());
      copia->SetPosition(siguiente);
      copia->SetRotation(anterior ? anterior->rotation() : 0);
      if (k < balaSpawnpoint.size())
        balaSpawnpoint[k] = copia;
      else
        balaSpawnpoint.push_back(copia);
    }
    p = siguiente;
  }
}

void IATorretaLaser::Disparo() {
  MostrarSprite(1);
  spriteadoDisparando = 4;
  for (size_t i = 0; i < balaSpawnpoint.size(); ++i) {
    // This may be null; the cast below then gives null too and the wall picture is skipped.
    EntidadEnemiga* segmento = DispararDesde(i);
    if (i + 1 == balaSpawnpoint.size())
      if (auto* laser = dynamic_cast<IALaser*>(segmento)) laser->PonerSpriteDeLaserContraPared();
  }
  ultimaEstrofaDisparo = estrofaActual;
}

}  // namespace game
