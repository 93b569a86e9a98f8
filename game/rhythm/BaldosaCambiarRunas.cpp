/*
 * Opens the rune swap screen from a floor tile. The trigger callbacks record that the player
 * touches the tile and ActivarBaldosa records whether it is switched on; Update needs both, plus
 * the input, the normal game screen and the player exactly on the tile's spot. The result goes out
 * through the shared pantallaDeJuego, which DragRunas reads to allow dragging.
 */
#include "game/rhythm/BaldosaCambiarRunas.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/input/Input.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/rhythm/DragRunas.h"
#include "game/world/Mapa.h"

namespace game {

void BaldosaCambiarRunas::Awake() {
  pos = gameObject().position();
  if (TempoManager* tm = TempoManager::instance.get(); tm && tm->mapa) tm->mapa->AddBaldosa(this);
  anim = gameObject().GetComponent<eng::Animator>();
}

void BaldosaCambiarRunas::Start() {
  if (TempoManager* tm = TempoManager::instance.get()) {
    inputManager = tm->inputManager;
    audioControl = tm->audioControl;
    if (tm->player) player = &tm->player->gameObject();
  }
  // Read again because Update compares it for exact equality, so a move since Awake has to be
  // picked up.
  pos = gameObject().position();
}

void BaldosaCambiarRunas::ActivarBaldosa(bool activamos) {
  if (baldosaDisponible == activamos) return;
  baldosaDisponible = activamos;
  if (anim) anim->SetTrigger(activamos ? "BaldosaIn" : "BaldosaOut");
}

void BaldosaCambiarRunas::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().CompareTag("Player") && baldosaDisponible) permiteAbrirModoRuna = true;
}

void BaldosaCambiarRunas::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().CompareTag("Player")) permiteAbrirModoRuna = false;
}

void BaldosaCambiarRunas::Update() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  eng::Input* input = engine().services.input;
  bool pide = (input && input->GetKeyDown(eng::Key::Space)) || (inputManager && inputManager->GetInputInGame() == 4);
  if (!pide || !baldosaDisponible || !permiteAbrirModoRuna || tm->pantallaDeJuego != PantallaDeJuego::Juego) return;
  // The trigger can be entered before the player reaches the tile's spot, so contact alone is not
  // enough: a player still off that exact position is refused.
  if (!player || !player->position().ExactlyEqual(pos)) return;
  if (!menuCambioRuna && tm->dragRunas) menuCambioRuna = tm->dragRunas->menuCambioRuna;
  if (menuCambioRuna) menuCambioRuna->SetActive(true);
  tm->pantallaDeJuego = PantallaDeJuego::RuneSwap;
}

}  // namespace game
