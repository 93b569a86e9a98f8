/*
 * Shows and hides the intro's scenery and hands control back and forth between the conversation
 * and the walkable bull. Charla starts the dialogue, whose script then calls back into
 * CambiarEscenaIntro for the later steps. The fall and the getting up each finish in a delayed
 * call, and the input flag `controlesInactivosPorDialogo` is released or blocked as the bull's
 * turn begins or ends.
 */
#include "game/story/IntroManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/camera/CamEffects.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/story/DialogController.h"
#include "game/thread/DisplayBannerSuperior.h"

namespace game {

namespace {
// An object left unassigned is skipped, so the rest of a step still runs without it.
void Mostrar(eng::GameObject* g, bool visible) {
  if (g) g->SetActive(visible);
}
}  // namespace

void IntroManager::Awake() { TempoManager::Registrar(&TempoManager::introManager, this); }

void IntroManager::Start() {
  if (TempoManager* tm = TempoManager::instance.get()) player = tm->player;
}

void IntroManager::CambiarEscenaIntro(IntroScene nuevaIntroScene) {
  introScene = nuevaIntroScene;
  TempoManager* tm = TempoManager::instance.get();
  DisplayBannerSuperior* banner = tm ? tm->displayBannerSuperior.get() : nullptr;
  CamEffects* cam = tm ? tm->camEffects.get() : nullptr;
  switch (nuevaIntroScene) {
    case IntroScene::Ninguno:
      Mostrar(bordesNegrosIntro, false);
      Mostrar(escenaOlimpo, false);
      break;
    case IntroScene::Puente:
      Mostrar(herculesDrop, false);
      Mostrar(herculesConJaula, true);
      Mostrar(bordesNegrosIntro, true);
      Mostrar(escenaOlimpo, true);
      if (player) player->controlActivo = false;
      Mostrar(minoHera, false);
      if (cam && herculesConJaula) cam->ZoomObjeto(herculesConJaula->Find("FocoCam"));
      if (banner) banner->SeleccionarTextoEnOlimpo(nuevaIntroScene);
      break;
    case IntroScene::Charla:
      if (cam) cam->ZoomMap();
      if (tm && tm->dialogController) tm->dialogController->EmpezarDialogo(IDDialogo::Olimpo);
      if (banner) banner->SeleccionarTextoEnOlimpo(nuevaIntroScene);
      break;
    // These two steps change only the banner; the bull's own movement is started by separate
    // calls.
    case IntroScene::ColocateDerecha:
    case IntroScene::PactoConHera:
      if (banner) banner->SeleccionarTextoEnOlimpo(nuevaIntroScene);
      break;
  }
}

void IntroManager::CaerDeLaJaula() {
  Mostrar(herculesConJaula, false);
  Mostrar(herculesDrop, true);
  // The lying bull, hidden since Puente, appears only when this call runs, together with the sound
  // and the shake.
  Invoke("PonerSFXCaerDeLaJaula", 0.85, [this] { PonerSFXCaerDeLaJaula(); });
}

void IntroManager::PonerSFXCaerDeLaJaula() {
  Mostrar(minoHera, true);
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  if (tm->audioControl) tm->audioControl->SonidoEnemigoMuerto();
  if (tm->camEffects) tm->camEffects->CamShake(0.1f);
}

void IntroManager::LevantarseToro() {
  if (minoHera)
    if (auto* anim = minoHera->GetComponent<eng::Animator>()) anim->SetTrigger("Levantarse");
  // The lying bull stays visible for this second so that its "Levantarse" animation can be seen
  // before the swap.
  Invoke("ActivarToroJugable", 1.0, [this] { ActivarToroJugable(); });
}

void IntroManager::ActivarToroJugable() {
  Mostrar(minoHera, false);
  Mostrar(toroJugable, true);
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->inputManager) tm->inputManager->controlesInactivosPorDialogo = false;
}

// Blocks the input only: the walkable bull stays on screen where it stopped while Hera's next line
// is shown.
void IntroManager::DesactivarToroJugable() {
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->inputManager) tm->inputManager->controlesInactivosPorDialogo = true;
}

}  // namespace game
