#include "game/player/PlayerControl.h"

#include "game/core/TempoManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void PlayerControl::Awake() { TempoManager::Registrar(&TempoManager::player, this); }

void PlayerControl::FakeUpdate(int tempo) {
  controlActivo = true;
  contTempo = tempo;
  // The player code adds: the idle animation counter, the shield count-down and the
  // idle pose on Juego and Intro.
}

void PlayerControl::RecolocarPlayer(SalaActual sala) {
  Mapa* mapa = TempoManager::instance ? TempoManager::instance->mapa.get() : nullptr;
  CrearInfoNiveles* info = mapa ? mapa->BuscarInfoSala(sala) : nullptr;
  if (!info) return;
  gameObject().SetPosition(info->playerSpawn);
  pos = info->playerSpawn;
}

}  // namespace game
