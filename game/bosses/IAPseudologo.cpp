/*
 * Moves a chasing enemy one tile at a time along a route that is planned anew on beat 0.
 * CallUpdate drives it: it animates, replans and counts stanzas, then lets Moverse take the front
 * tile of ruta when the beat and stanza allow. Between plans the route is fixed, so he heads for
 * where the player stood at beat 0.
 */
#include "game/bosses/IAPseudologo.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/thread/PathFinding.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

// A step in direction 0 up, 1 right, 2 down, 3 left: the minotaur's own table.
eng::Vec3 Paso(int dir) { return PlayerControl::Direccion(dir); }

}  // namespace

void IAPseudologo::Start() {
  if (!anim) anim = gameObject().GetComponent<eng::Animator>();
  if (anim) anim->speed = kVelocidadAnim;
  StartEnemigo();
}

void IAPseudologo::CallUpdate(int tempo, TipoSonido turnoActual) {
  if (!gameObject().activeInHierarchy() || salaActual != SalaDelMapa()) return;
  contTempo = tempo;
  if (!yaSpawneadoFisicamente) return;
  Animar();
  // Planning and counting come before the step test, so a step on beat 0 already uses the new
  // route and stanza number.
  if (tempo == 0) {
    BuscarRuta();
    estrofaActual += 1;
  }
  // With estrofasEntreDisparos at 3 he walks in stanzas 1, 4 and 7; below 2 he walks in each one.
  if (turnoActual != TipoSonido::Empty && estrofaActual >= 1 &&
      (estrofasEntreDisparos < 2 || estrofaActual % estrofasEntreDisparos == 1))
    Moverse();
}

void IAPseudologo::TocadoPorPlayer() {
  if (!activada || intocable) return;
  if (!player) CopiarReferenciasDelRegistro();
  if (PlayerControl* p = player.get()) p->RecibirGolpe(idEnemigo);
}

void IAPseudologo::ReiniciarVariables() {
  ultimaEstrofaDisparo = 0;
  estrofaActual = 0;
  ruta.clear();
  MostrarSprite(0);
}

void IAPseudologo::BuscarRuta() {
  ruta.clear();
  Mapa* m = mapa ? mapa.get() : (TempoManager::instance ? TempoManager::instance->mapa.get() : nullptr);
  if (m) {
    // The path's first tile is his own, so it is skipped; the empty check keeps begin() + 1 valid.
    if (auto camino = PathFinding(pos, ReglasDelPseudologo(*m, PosPlayer())); camino && !camino->empty())
      ruta.assign(camino->begin() + 1, camino->end());
  }
  eng::Log::Info("RUTA RECIEN BUSCADA");
}

void IAPseudologo::Moverse() {
  if (ruta.empty()) return;
  const eng::Vec3 siguiente = ruta.front();
  int dir = -1;
  for (int d = 0; d < 4 && dir < 0; ++d) {
    const eng::Vec3 t = pos + Paso(d);
    if (t.x == siguiente.x && t.y == siguiente.y) dir = d;
  }
  // If the next tile is not adjacent he stays put and the route is kept until the next plan.
  if (dir < 0) return;
  const eng::Vec3 antes = pos;
  // The route's tiles carry z 0; he keeps the room's.
  gameObject().SetPosition({siguiente.x, siguiente.y, antes.z});
  if (spr && PosPlayer().x > antes.x) spr->flipX = true;
  AnimPaso(dir);
  ActualizarPosicion();
  // Checked again because erasing from an empty vector is undefined, and ReiniciarVariables, if
  // run during the calls above, would have cleared the route.
  if (!ruta.empty()) ruta.erase(ruta.begin());
}

void IAPseudologo::AnimPaso(int dir) {
  static const char* const kCues[4] = {"Arriba", "Derecha", "Abajo", "Izquierda"};
  // The object is already on the new tile, so the picture is shifted back by one step: after a
  // step right it starts one tile to the left.
  if (transformSpr) transformSpr->SetLocalPosition(eng::Vec3(0, 0, transformSpr->localPosition().z) - Paso(dir));
  if (anim) anim->SetTrigger(kCues[dir]);
  if (spr && dir == 1) spr->flipX = true;
  if (spr && dir == 3) spr->flipX = false;
}

void IAPseudologo::Animar() {
  if (contTempo == 3 || contTempo == 11) MostrarSprite(0);
  if (contTempo == 7 || contTempo == 15) MostrarSprite(1);
}

eng::Vec3 IAPseudologo::PosPlayer() const {
  if (player) return player->pos;
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->player) return tm->player->pos;
  return kFueraDelTablero;
}

}  // namespace game
