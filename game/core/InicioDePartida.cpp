#include "game/core/InicioDePartida.h"

#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/ui/MenuController.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void InicioDePartida::Start() {
  TempoManager* t = TempoManager::instance.get();
  // Only the first load: a restart goes back to the menu like any other.
  if (!t || !t->mapa || !t->player || t->vecesReiniciadaLaApp > 0) return;
  if (t->menuController) t->menuController->PrepararArranqueDirecto();
  t->pantallaDeJuego = PantallaDeJuego::Juego;
  t->ReiniciarTempoAPosInicial();
  if (auto info = t->mapa->BuscarInfoSala(sala)) t->mapa->SetearSalasCompletadas(info->numHabitacion / 2);
  t->player->SpawnearPlayer(sala);
}

}  // namespace game
