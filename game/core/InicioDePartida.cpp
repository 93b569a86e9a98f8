#include "game/core/InicioDePartida.h"

#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/story/IntroManager.h"
#include "game/ui/MenuController.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void InicioDePartida::Start() {
  TempoManager* t = TempoManager::instance.get();
  // Only the first load: a restart goes back to the menu like any other.
  if (!t || !t->mapa || !t->player || t->vecesReiniciadaLaApp > 0) return;
  if (t->menuController) t->menuController->PrepararArranqueDirecto();
  if (sala == SalaActual::Olimpo) {
    // A new game: the Olympus intro from the bridge, as the menu's intro button starts it.
    if (t->menuController) {
      t->menuController->EntrarAIntro();
    } else {
      t->mapa->SetearSalasCompletadas(0);
      t->mapa->CambiarSalaActual(SalaActual::Olimpo);
      t->pantallaDeJuego = PantallaDeJuego::Intro;
      if (t->introManager) t->introManager->CambiarEscenaIntro(IntroScene::Puente);
    }
    return;
  }
  t->pantallaDeJuego = PantallaDeJuego::Juego;
  t->ReiniciarTempoAPosInicial();
  if (auto info = t->mapa->BuscarInfoSala(sala)) t->mapa->SetearSalasCompletadas(info->numHabitacion / 2);
  t->player->SpawnearPlayer(sala);
}

}  // namespace game
