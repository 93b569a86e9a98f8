#pragma once
// The steps of the Olympus intro and their events: Hercules carries the caged bull over
// the bridge (Puente), stops before Hera and the conversation starts (Charla), the bull
// falls out of the cage, stands up and is walked to Hera's side (ColocateDerecha), and
// makes the pact (PactoConHera); Ninguno hides the whole scenery again.
// The bridge itself is ControlJaulaIzada, the playable bull ControlToro, the sky
// AnimCieloOlimpo; the conversation is the Olimpo dialogue of DialogController.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/IntroScene.h"

namespace eng {
class GameObject;
}

namespace game {

class PlayerControl;

class IntroManager : public eng::Behaviour {
 public:
  IntroScene introScene = IntroScene::Ninguno;
  // Authored.
  eng::GameObject* bordesNegrosIntro = nullptr;
  eng::GameObject* escenaOlimpo = nullptr;
  eng::GameObject* herculesConJaula = nullptr;  // has a child "FocoCam" for the camera
  eng::GameObject* herculesDrop = nullptr;
  eng::GameObject* minoHera = nullptr;  // the bull lying before Hera, with an Animator
  eng::GameObject* toroJugable = nullptr;
  eng::Ref<PlayerControl> player;
  bool sistemaEnPausa = false;

  void Awake() override;
  void Start() override;

  void CambiarEscenaIntro(IntroScene nuevaIntroScene);
  // The bull falls out of the cage: Hercules drops it, 0.85 s later it lands.
  void CaerDeLaJaula();
  void PonerSFXCaerDeLaJaula();
  // The bull gets up; 1 s later it can be walked.
  void LevantarseToro();
  void ActivarToroJugable();
  void DesactivarToroJugable();
  void HaPausado(bool pausado) { sistemaEnPausa = pausado; }
};

}  // namespace game
