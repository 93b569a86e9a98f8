/*
 * Fits the view in a fixed order: device settings choose sizeMinimo, AjustarCamSizeSegunRatio
 * turns it into sizeActualCam, and AjustarAlturaSegunSize places the rig from that size. Start, a
 * banner change and a resized screen all go through the last two steps, so height must never be
 * set before size.
 */
#include "game/camera/CamRatio.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/camera/DisplayMetricsUtil.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/player/SprBotonCruceta.h"

namespace game {

void CamRatio::Awake() { TempoManager::Registrar(&TempoManager::camRatio, this); }

void CamRatio::Start() {
  if (eng::Camera* c = eng::Camera::main(engine())) cam = c;
  if (!cam) cam = GetComponent<eng::Camera>();
  if (cam) camTransform = cam->gameObject().parent();
  AjustesSegunDispositivo();
  AjustarCamSizeSegunRatio();
  AjustarAlturaSegunSize();
  StartSequence(ReajusteTrasInicio());
}

eng::Sequence CamRatio::ReajusteTrasInicio() {
  co_await eng::NextFixedStep{};
  AjustarCamSizeSegunRatio();
  AjustarAlturaSegunSize();
}

void CamRatio::Update() {
  if (!cam) return;
  eng::Screen s = cam->screen();
  // A width of 0 means no size has been recorded yet; the first frame only stores it, as Start has
  // already fitted the view.
  if (lastWidth_ == 0) {
    lastWidth_ = s.width;
    lastHeight_ = s.height;
    return;
  }
  if (s.width != lastWidth_ || s.height != lastHeight_) {
    lastWidth_ = s.width;
    lastHeight_ = s.height;
    AjustarParametros();
  }
}

void CamRatio::AjustesSegunDispositivo() {
  eng::Platform* p = engine().services.platform;
  bool telefono = p && p->isMobile();
  if (!telefono) {
    sizeMinimo = 10.75f;
    crucetaActiva = false;
  }
  if (cruceta) cruceta->SetActive(crucetaActiva);
}

void CamRatio::AjustarCamSizeSegunRatio() {
  if (!cam) return;
  float aspect = cam->aspect();
  // A narrow screen gets a larger size so the visible width is kept: with sizeMinimo 12, aspect
  // 0.5 gives 12 × 0.8 / 0.5 = 19.2. Aspect 1.6 would give 6, which the clamp raises to 12.
  float size = aspect > 0 ? sizeMinimo * targetAspect / aspect : sizeMinimo;
  size = std::clamp(size, sizeMinimo, 1000.0f);
  sizeActualCam = size;
  cam->orthographicSize = size;
}

void CamRatio::AjustarAlturaSegunSize() {
  if (eng::GameObject* rig = camTransform.get()) {
    eng::Vec3 p = rig->position();
    // With size 19.2 the rig goes to y = 20 - 19.2 = 0.8.
    rig->SetPosition({p.x, ajusteAltura + multAltura * sizeActualCam, p.z});
  }
  if (canvasScaler && cam) canvasScaler->matchWidthOrHeight = cam->aspect() > targetAspect ? 1.0f : 0.0f;
}

void CamRatio::AjustarParametros() {
  AjustarCamSizeSegunRatio();
  AjustarAlturaSegunSize();
}

void CamRatio::ActivarAutoAjusteCruceta(bool activar) {
  // Only switching off while the pad is active fits the view again; passing true changes nothing.
  if (crucetaActiva && !activar) {
    AjustarCamSizeSegunRatio();
    AjustarAlturaSegunSize();
  }
}

void CamRatio::ActivarBotonCentralCruceta(bool activar) {
  if (!crucetaActiva) return;
  TempoManager* t = TempoManager::instance.get();
  if (!t || !t->inputManager) return;
  auto& botones = t->inputManager->sprBotonCruceta;
  // The button is the fifth entry, so a shorter list is left alone.
  if (botones.size() > 4 && botones[4]) botones[4]->gameObject().SetActive(activar);
}

void CamRatio::CamSizeConBanner(bool tieneBanner) {
  if (cam) cam->rect = tieneBanner ? CalcularCamRectSegunBannerSize() : eng::Rect{0, 0, 1, 1};
  AjustesSegunDispositivo();
  AjustarCamSizeSegunRatio();
  AjustarAlturaSegunSize();
}

eng::Rect CamRatio::CalcularCamRectSegunBannerSize() {
  if (camRectSegunBannerSizeYaCalculado) return camRectSegunBannerSize;
  eng::Screen s = cam ? cam->screen() : eng::Screen{};
  float dpi = engine().services.platform ? engine().services.platform->dpi() : s.dpi;
  int h = s.height;
  // The banner's height steps up with the screen's height in dp: 1000 pixels at 320 dpi lie
  // between 800 (400 dp) and 1440 (720 dp), so 50 dp is chosen, 100 pixels, and the view keeps 0.9
  // of the height.
  int dp = h <= DisplayMetricsUtil::DpToPixel(400, dpi) ? 32 : (h <= DisplayMetricsUtil::DpToPixel(720, dpi) ? 50 : 90);
  int px = DisplayMetricsUtil::DpToPixel(dp, dpi);
  camRectSegunBannerSize = {0, 0, 1, h > 0 ? 1.0f - static_cast<float>(px) / static_cast<float>(h) : 1.0f};
  camRectSegunBannerSizeYaCalculado = true;
  return camRectSegunBannerSize;
}

void ActivarGridOnPlay::Start() {
  if (grid) grid->SetEnabled(true);
}

}  // namespace game
