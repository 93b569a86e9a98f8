/*
 * Places the camera and runs its two timed effects. ZoomObjeto sets camFocus to following, and
 * LateUpdate then copies the target's x to the rig until ZoomMap switches it off and places the
 * rig once. The references these methods use are taken in Start, and each step is skipped while
 * its reference is missing.
 */
#include "game/camera/CamEffects.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/camera/CamRatio.h"
#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/world/Mapa.h"

namespace game {

void CamEffects::Awake() { TempoManager::Registrar(&TempoManager::camEffects, this); }

void CamEffects::Start() {
  cam = GetComponent<eng::Camera>();
  camPadre = gameObject().parent();
  camRatio = GetComponent<CamRatio>();
  if (TempoManager* t = TempoManager::instance.get()) mapa = t->mapa;
}

void CamEffects::LateUpdate() {
  if (camFocus != CamFocus::Seguimiento) return;
  eng::GameObject* rig = camPadre.get();
  eng::GameObject* target = objetivo.get();
  if (!rig || !target) return;
  eng::Vec3 p = rig->position();
  rig->SetPosition({target->position().x, p.y, p.z});
}

// Moves the rig at once instead of waiting for LateUpdate. With neither a target nor a player,
// objetivo is left empty and the rig stays put.
void CamEffects::ZoomObjeto(eng::GameObject* objetivoAEnfocar) {
  if (!objetivoAEnfocar) {
    TempoManager* t = TempoManager::instance.get();
    if (t && t->player) objetivoAEnfocar = &t->player->gameObject();
  }
  objetivo = objetivoAEnfocar;
  camFocus = CamFocus::Seguimiento;
  eng::GameObject* rig = camPadre.get();
  if (!rig || !objetivoAEnfocar) return;
  eng::Vec3 p = rig->position();
  rig->SetPosition({objetivoAEnfocar->position().x, p.y, p.z});
}

void CamEffects::ZoomMap() {
  camFocus = CamFocus::CentradoAMapa;
  eng::GameObject* rig = camPadre.get();
  if (rig && mapa) {
    eng::Vec3 p = rig->position();
    rig->SetPosition({mapa->centroSalaActual.x, p.y, -10.0f});
  }
  if (camRatio) camRatio->ActivarAutoAjusteCruceta(false);
}

void CamEffects::MatarEnemigo() {
  // A zoom that starts while another runs stops it and starts afresh from the current,
  // partly restored size.
  if (zoomId_) StopSequence(zoomId_);
  zoomId_ = StartSequence(ZoomMuerte());
}

eng::Sequence CamEffects::ZoomMuerte() {
  eng::Camera* c = cam.get();
  if (!c) co_return;
  sizeZoomMapa = c->orthographicSize;
  c->orthographicSize = sizeZoomMapa - 0.1f;
  for (;;) {
    co_await eng::NextFrame{};
    // The camera is looked up again after each wait, since it may have gone in the meantime.
    c = cam.get();
    if (!c) co_return;
    c->orthographicSize += 2.0f * engine().time.deltaTime;
    // Stops on reaching or passing the old size, then sets it exactly: from 12, frames of 0.02 s
    // give 11.94, 11.98 and 12.02, which becomes 12.
    if (!(c->orthographicSize < sizeZoomMapa)) {
      c->orthographicSize = sizeZoomMapa;
      co_return;
    }
  }
}

void CamEffects::CamShake(float intensidad) { StartSequence(Shake(intensidad)); }

eng::Sequence CamEffects::Shake(float i) {
  co_await eng::NextFrame{};
  eng::GameObject& g = gameObject();
  const eng::Vec3 p = g.localPosition();
  const eng::Vec3 pasos[] = {{-i, 0, 0}, {i, 0, 0}, {0, i, 0}, {0, -i, 0}};
  for (const eng::Vec3& d : pasos) {
    // Each offset is added to the resting place p, not to the previous offset, so the moves don't
    // add up.
    g.SetLocalPosition(p + d);
    co_await eng::WaitSeconds{0.035};
  }
  g.SetLocalPosition(p);
}

}  // namespace game
