/*
 * Runs the scene load as a sequence that sets the bar once a frame, holds activation, and releases
 * it after the logo and the wait.
 */
#include "game/services/CargarJuego.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void CargarJuego::Start() { StartSequence(Cargar()); }

float CargarJuego::barra() const { return barraDeCarga ? barraDeCarga->fillAmount : 0.0f; }

void CargarJuego::PonerBarra(float v) {
  if (barraDeCarga) barraDeCarga->fillAmount = v;
}

eng::Sequence CargarJuego::Cargar() {
  PonerBarra(0);
  async = engine().scenes.LoadAsync(engine().scenes.activeIndex() + 1);
  // Without a load to follow, the sequence ends with the bar empty.
  if (!async) co_return;
  async->allowSceneActivation = false;
  while (!(logo && logo->activeSelf()) && !async->isDone()) {
    // Scales 0.9 of progress to 0.8 of the bar: a progress of 0.45 gives 0.4.
    PonerBarra(async->progress() * 0.8f / 0.9f);
    co_await eng::NextFrame{};
  }
  // The 1.5 s after the logo; the bar keeps following the load meanwhile.
  for (double inicio = engine().time.time; engine().time.time - inicio < kEsperaTrasLogo;) {
    PonerBarra(async->progress() * 0.8f / 0.9f);
    co_await eng::NextFrame{};
  }
  async->allowSceneActivation = true;
  PonerBarra(async->progress() * 0.95f / 0.9f);
}

}  // namespace game
