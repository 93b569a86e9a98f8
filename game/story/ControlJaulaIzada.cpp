/*
 * Start finds the animators and managers, and Update works only in the intro's Puente scene while
 * it is not paused. Each frame turns a press into a trigger, a speed change and a small push, then
 * moves him and wraps his x while buclePuenteRoto is above zero. Once columnaSobrePasada is set,
 * CaminarHastaLaCharla takes over the frames until it asks for the Charla scene.
 */
#include "game/story/ControlJaulaIzada.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/story/IntroManager.h"

namespace game {

void ControlJaulaIzada::Start() {
  herculesAndando = &gameObject();
  animHercules = gameObject().GetComponent<eng::Animator>();
  if (gameObject().childCount() > 0 && gameObject().GetChild(0)->childCount() > 0)
    animJaula = gameObject().GetChild(0)->GetChild(0)->GetComponent<eng::Animator>();
  // NaN marks a value nobody authored; it equals nothing, itself included, hence isnan.
  if (std::isnan(posInicioLoopHerculesAndando)) posInicioLoopHerculesAndando = X();
  if (TempoManager* tm = TempoManager::instance.get()) {
    intro_ = tm->introManager;
    input_ = tm->inputManager;
  }
}

float ControlJaulaIzada::X() const { return herculesAndando ? herculesAndando->position().x : 0.0f; }

void ControlJaulaIzada::Mover(float dx, float dy) {
  if (!herculesAndando) return;
  eng::Vec3 p = herculesAndando->position();
  herculesAndando->SetPosition({p.x + dx, p.y + dy, p.z});
}

void ControlJaulaIzada::Update() {
  IntroManager* intro = intro_.get();
  if (!intro || intro->introScene != IntroScene::Puente || intro->sistemaEnPausa) return;
  if (columnaSobrePasada) {
    CaminarHastaLaCharla();
    return;
  }
  const float dt = engine().time.deltaTime;
  const int pulsado = input_ ? input_->GetInputDown() : -1;
  auto disparar = [](eng::Animator* a, const char* t) {
    if (a) a->SetTrigger(t);
  };
  if (pulsado == 1) {
    buclePuenteRoto -= 1;
    disparar(animJaula, "ShakeDer");
    disparar(animHercules, "PasoDer");
    // The bound at 0 drops any leftward speed at once: from 1 a press gives 1.5, but from -2 it
    // gives 0, not -1.5.
    varianteVelocidad = std::clamp(varianteVelocidad + 0.5f, 0.0f, 3.0f);
    Mover(0.1f);
  } else if (pulsado == 3) {
    buclePuenteRoto -= 1;
    disparar(animJaula, "ShakeIzq");
    disparar(animHercules, "PasoIzq");
    varianteVelocidad = std::clamp(varianteVelocidad - 0.5f, -3.0f, 0.0f);
    Mover(-0.1f);
  }
  if (varianteVelocidad < 0) varianteVelocidad += dt;
  if (varianteVelocidad > 0) varianteVelocidad -= dt;

  // The shakes broke the loop: from its stretch he is carried forward once.
  if (buclePuenteRoto == 0 && X() < posColumnaEntrarOlimpo - 27) Mover(16);

  // At the full -3 the sum is -1, so he walks backwards; the next line catches him at the left end
  // of the stretch.
  Mover((varianteVelocidad + velocidadPaseoPuente) * dt);
  if (X() < posInicioLoopHerculesAndando) Mover(16);
  if (buclePuenteRoto > 0 && X() > posInicioLoopHerculesAndando + 16) Mover(-16);
  // The flag is set along with the drop, so the 1.5 units down are applied once.
  if (buclePuenteRoto <= 0 && X() >= posColumnaEntrarOlimpo) {
    varianteVelocidad = 0;
    Mover(0, -1.5f);
    columnaSobrePasada = true;
  }
}

void ControlJaulaIzada::CaminarHastaLaCharla() {
  if (X() < posDetenerseEnOlimpo) {
    Mover(velocidadPaseoPuente * engine().time.deltaTime);
    return;
  }
  // The last step can pass the mark; moving by the difference, say -0.02, takes him back to it.
  Mover(posDetenerseEnOlimpo - X());
  if (animHercules) animHercules->SetTrigger("Detenerse");
  if (IntroManager* intro = intro_.get()) intro->CambiarEscenaIntro(IntroScene::Charla);
}

}  // namespace game
