/*
 * Gives projectiles their shared set-up, firing, touch and wall handling. Whichever of Start and
 * PrepararDisparo runs first loads the references, and `inicializada` keeps the other from
 * repeating it. PrepararDisparo also runs for every shot and overwrites the shooter's id, the
 * firing beat and the collision flags, so a pooled object does not keep those of its last flight.
 */
#include "game/enemies/IAProyectil.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void IAProyectil::Start() {
  if (!inicializada) CargarComponentes();
}

void IAProyectil::CargarComponentes() {
  TempoManager* tm = TempoManager::instance.get();
  if (tm) {
    spawnController = tm->spawnController;
    player = tm->player;
    mapa = tm->mapa;
    audioControl = tm->audioControl;
  }
  GO = &gameObject();
  transformSpr = &gameObject();
  spr = gameObject().GetComponent<eng::SpriteRenderer>();
  if (!spr) spr = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
  Inicializar();
}

void IAProyectil::Inicializar() {
  salaActual = SalaDelMapa();
  if (spawnController) spawnController->OrdenarBalaBatEnSuPadre(&gameObject());
  inicializada = true;
}

void IAProyectil::PrepararDisparo(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador,
                                  bool tomaSalaActual) {
  if (!inicializada) CargarComponentes();
  activada = true;
  intocable = false;
  idEnemigo = idInvocador;
  indexDeInicializacion = tempoDeSpawn;
  // When this is false, the area stays the one stored by Inicializar or by an earlier shot.
  if (tomaSalaActual) salaActual = SalaDelMapa();
  infoSalaActual = InfoDelMapa();
  if (spawnpoint) {
    gameObject().SetPosition(spawnpoint->position());
    gameObject().SetRotation(spawnpoint->rotation());
  }
  // Switched on last, when place, turn and owner already belong to the new shot.
  gameObject().SetActive(true);
}

void IAProyectil::TocadoPorPlayer() {
  if (!activada || intocable) return;
  if (PlayerControl* p = player.get()) p->RecibirGolpe(idEnemigo);
}

void IAProyectil::DestruirSiSaleDelMapa() {
  using ExtensionMethods::RoundToCeroConCinco;
  const eng::Vec3 p = gameObject().position();
  pos = {RoundToCeroConCinco(p.x), RoundToCeroConCinco(p.y), 0};
  // Without a room there is nothing to test against, and the projectile stays in flight.
  if (!InfoDelMapa()) return;
  // A wall stops it; so does the edge of the room (an open doorway or a gate), where
  // it would otherwise fly on over nothing.
  if (EsMuroDeLaSala(pos) || !EsSueloDeLaSala(pos)) DestruirBala();
}

eng::Vec3 IAProyectil::DireccionDeAvance(float grados) {
  const float vueltas = grados / 90.0f;
  // Quarter turns avoid the cosine below, which in floating point is not quite zero at 90 degrees
  // and would slowly push a bullet off its tiles. A turn of -90 gives -1, which wraps to 3 and
  // picks Direccion(0), up, the same as 270.
  const float entero = std::round(vueltas);
  // Whole quarter turns 0..3 point left, down, right and up: the minotaur's steps 3..0.
  if (std::fabs(vueltas - entero) < 1e-4f)
    return PlayerControl::Direccion(3 - (((static_cast<int>(entero) % 4) + 4) % 4));
  // Other angles give a unit step along negative x turned by that angle: 45 degrees gives about
  // (-0.71, -0.71).
  const double a = static_cast<double>(grados) * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(-std::cos(a)), static_cast<float>(-std::sin(a)), 0};
}

}  // namespace game
