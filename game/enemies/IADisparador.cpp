/*
 * Turns beats into shots for the shooting enemies. CallUpdate passes the beat to FakeUpdate, which
 * updates the counters, asks DisparaEn whether to fire and, if so, has Disparo launch one
 * projectile from each usable fire point. Projectiles come from the spawner's pool or, failing
 * that, from the template, and take their direction from points aimed earlier by
 * ReposicionarSpawnBalas. The witch's own aiming is also here.
 */
#include "game/enemies/IADisparador.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/enemies/SpawnController.h"
#include "game/world/CrearInfoNiveles.h"

namespace game {

void IADisparador::CallUpdate(int tempo, TipoSonido turnoActual) { EscalarBeat(FakeUpdate(tempo, turnoActual)); }

bool IADisparador::FakeUpdate(int tempo, TipoSonido turnoActual) {
  // Counting comes first because it advances estrofaActual at beat 0, and the firing rule reads
  // that value next.
  if (!ContarBeatDeTirador(tempo)) return false;
  if (!DisparaEn(tempo, turnoActual, estrofaActual)) return false;
  Disparo();
  return true;
}

bool IADisparador::DisparaEn(int tempo, TipoSonido turno, int estrofa) const {
  if (estrofa <= 0 || turno != tipoSonido || NoDisparaAdemas(estrofa)) return false;
  // A shooter from slot 10 stays quiet on beats 0 to 7 of stanza 1 and may fire from beat 8; one
  // from slot 7 has no such wait.
  if (RetieneElPrimerDisparo() && estrofa == 1 && tempo <= 7 && indexSpawneo > 7) return false;
  // A value of 3 fires in stanzas 1, 4 and 7; a value below 2 fires in every stanza and also keeps
  // zero out of the remainder.
  return estrofasEntreDisparos < 2 || estrofa % estrofasEntreDisparos == 1;
}

EntidadEnemiga* IADisparador::DispararDesde(size_t i) {
  if (i >= balaSpawnpoint.size() || !balaSpawnpoint[i]) return nullptr;
  eng::GameObject* punto = balaSpawnpoint[i].get();
  EntidadEnemiga* bala = spawnController ? spawnController->BuscarEnPooling(tipoEntidadBala, tipoSonido) : nullptr;
  if (!bala && plantillaBala) {
    eng::GameObject* o = engine().Instantiate(plantillaBala, nullptr, punto->position());
    if (o) {
      o->SetRotation(punto->rotation());
      bala = o->GetComponent<EntidadEnemiga>();
    }
  }
  if (!bala) return nullptr;
  // The projectile acts on its shooter's rune, whatever its template was authored with.
  bala->tipoSonido = tipoSonido;
  // Registered before it is fired: a shot that stops where it is fired (a fire point in
  // a wall) goes straight back to the pool, and the next shot takes it again.
  if (spawnController) spawnController->CrearEntidadEnemiga(bala);
  bala->SpawnBala(punto, contTempo, idEnemigo);
  return bala;
}

void IADisparador::Disparo() {
  MostrarSprite(1);
  spriteadoDisparando = 4;
  for (size_t i = 0; i < balaSpawnpoint.size(); ++i) DispararDesde(i);
  ultimaEstrofaDisparo = estrofaActual;
}

void IADisparador::TocadoPorPlayer() {
  if (activada && !intocable) Morir();
}

void IADisparador::ReiniciarVariables() {
  ultimaEstrofaDisparo = 0;
  // Stanza 0 makes DisparaEn refuse until a beat 0 has been counted on the board.
  estrofaActual = 0;
  spriteadoDisparando = 0;
  MostrarSprite(0);
}

eng::Vec3 IADisparador::CentroSala() const {
  if (infoSalaActual) return infoSalaActual->centroSala;
  const CrearInfoNiveles* info = InfoDelMapa();
  return info ? info->centroSala : eng::Vec3{};
}

void IADisparador::ColocarSpawnpoint(size_t i, const eng::Vec3& delta, float grados) {
  if (i >= balaSpawnpoint.size() || !balaSpawnpoint[i]) return;
  balaSpawnpoint[i]->SetPosition(gameObject().position() + delta);
  balaSpawnpoint[i]->SetRotation(grados);
}

eng::Vec3 IABruja::DireccionHaciaCentro(const eng::Vec3& p, const eng::Vec3& c, float* grados) {
  float g = 0;
  eng::Vec3 d;
  // A centre on the shooter's own tile gives right and 180 degrees, so the step is never zero.
  if (std::fabs(p.x - c.x) >= std::fabs(p.y - c.y)) {
    if (c.x >= p.x) {
      d = {1, 0, 0};
      g = 180;
    } else {
      d = {-1, 0, 0};
      g = 0;
    }
  } else if (c.y >= p.y) {
    d = {0, 1, 0};
    g = 270;
  } else {
    d = {0, -1, 0};
    g = 90;
  }
  if (grados) *grados = g;
  return d;
}

void IABruja::ReposicionarSpawnBalas() {
  pos = gameObject().position();
  float grados = 0;
  const eng::Vec3 d = DireccionHaciaCentro(pos, CentroSala(), &grados);
  ColocarSpawnpoint(0, d, grados);
}

}  // namespace game
