#include "game/services/FadeController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/TempoManager.h"

namespace game {

void FadeController::Awake() { TempoManager::Registrar(&TempoManager::fadeController, this); }

void FadeController::Start() {
  if (canvasObj) canvasObj->SetActive(false);
}

void FadeController::Lanzar(const char* estado, float tiempo) {
  if (canvasObj) canvasObj->SetActive(true);
  if (!anim) return;
  // The last call wins: a fade asked for in the same frame as the other one replaces it.
  anim->ResetTrigger("FadeIn");
  anim->ResetTrigger("FadeOut");
  if (tiempo > 0 && !anim->currentStateName().empty()) {
    anim->SetTrigger(estado);
    anim->speed = 1.0f / tiempo;
  } else {
    // An overlay that has never been shown has not entered its first state yet, and a
    // trigger would wait a frame for it: start the state itself. Nothing to animate:
    // show the state's end at once.
    anim->speed = tiempo > 0 ? 1.0f / tiempo : 1.0f;
    anim->Play(estado, tiempo > 0 ? 0.0f : 1.0f);
  }
}

void FadeController::FadeIn(float tiempo) {
  // A cover wins over an uncover still waiting to hide the overlay.
  CancelInvoke("OcultarCanvas");
  Lanzar("FadeIn", tiempo);
}

void FadeController::FadeOut(float tiempo) {
  Lanzar("FadeOut", tiempo);
  CancelInvoke("OcultarCanvas");
  if (tiempo > 0)
    Invoke("OcultarCanvas", tiempo, [this] { OcultarCanvas(); });
  else
    OcultarCanvas();
}

void FadeController::OcultarCanvas() {
  if (canvasObj) canvasObj->SetActive(false);
}

bool FadeController::overlayVisible() const { return canvasObj && canvasObj->activeSelf(); }

}  // namespace game
