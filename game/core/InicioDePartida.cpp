#include "game/core/InicioDePartida.h"

#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void InicioDePartida::Start() {
  TempoManager* t = TempoManager::instance.get();
  if (!t || !t->mapa || !t->player) return;
  t->pantallaDeJuego = PantallaDeJuego::Juego;
  t->ReiniciarTempoAPosInicial();
  if (auto info = t->mapa->BuscarInfoSala(sala)) t->mapa->SetearSalasCompletadas(info->numHabitacion / 2);
  t->player->SpawnearPlayer(sala);
}

}  // namespace game
