#pragma once
// The bridge of the Olympus intro: Hercules walks right with the caged bull hanging
// from his pole, and the player shakes the cage with left and right. Until three shakes
// have been given the bridge is an endless 16-unit stretch (Hercules is carried back
// 16 units whenever he walks off its end); once they have, he walks on to the column
// where the bridge ends, steps down onto Olympus and stops before Hera, and the
// conversation starts. Shaking right speeds him up, left slows him down (up to 3 units
// a second either way, fading back to nothing).
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class IntroManager;
class InputManager;

class ControlJaulaIzada : public eng::Behaviour {
 public:
  float velocidadPaseoPuente = 2;
  float varianteVelocidad = 0;
  eng::Animator* animJaula = nullptr;     // the cage's: first child of the first child
  eng::Animator* animHercules = nullptr;  // Hercules's own
  eng::GameObject* herculesAndando = nullptr;
  // x where the bridge loop starts: Hercules's start x unless authored.
  float posInicioLoopHerculesAndando = std::numeric_limits<float>::quiet_NaN();
  float posColumnaEntrarOlimpo = -96.5f;
  float posDetenerseEnOlimpo = -93;
  int buclePuenteRoto = 3;
  bool columnaSobrePasada = false;

  void Start() override;
  void Update() override;

 private:
  void CaminarHastaLaCharla();
  void Mover(float dx, float dy = 0);
  float X() const;
  eng::Ref<IntroManager> intro_;
  eng::Ref<InputManager> input_;
};

}  // namespace game
