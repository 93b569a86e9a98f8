#pragma once
// Makes the playfield fit any screen: the camera's size follows the screen's aspect, the
// top edge of the view stays at y = 20 of the world, the user interface scales by width
// or by height, the on-screen pad shows only on phones, and the viewport can leave a
// strip at the top of the screen for an advertising banner.
//
// It sits on the camera object next to CamEffects. A window resized by the player is
// fitted again on the next frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Geometry.h"

namespace eng {
class Camera;
class Canvas;
class GameObject;
}  // namespace eng

namespace game {

class CamRatio : public eng::Behaviour {
 public:
  float sizeMinimo = 12;      // half the visible height at targetAspect; 10.75 without the pad
  float targetAspect = 0.8f;  // width / height at which the view is exactly sizeMinimo high
  float multAltura = -1;      // rig y = ajusteAltura + multAltura × size
  float ajusteAltura = 20;
  eng::Ref<eng::Canvas> canvasScaler;  // authored: its match factor follows the aspect
  eng::Ref<eng::GameObject> cruceta;   // authored: root of the on-screen pad
  float sizeActualCam = 11;
  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::GameObject> camTransform;  // the rig, the camera's parent
  bool crucetaActiva = true;
  eng::Rect camRectSegunBannerSize{0, 0, 1, 1};
  bool camRectSegunBannerSizeYaCalculado = false;

  // Registers in the registry (TempoManager::camRatio).
  void Awake() override;
  // Device settings, fit size, fit height; the same fit again after the first fixed step.
  void Start() override;
  // Fits again when the screen's size changed.
  void Update() override;

  void AjustarParametros();
  virtual void ActivarAutoAjusteCruceta(bool activar);
  virtual void ActivarBotonCentralCruceta(bool activar);
  void CamSizeConBanner(bool tieneBanner);
  eng::Rect CalcularCamRectSegunBannerSize();

  void AjustesSegunDispositivo();
  void AjustarCamSizeSegunRatio();
  void AjustarAlturaSegunSize();

 private:
  eng::Sequence ReajusteTrasInicio();
  int lastWidth_ = 0, lastHeight_ = 0;
};

// Switches a tile grid's drawing on before the first frame (authored switched off).
class ActivarGridOnPlay : public eng::Behaviour {
 public:
  eng::Ref<eng::Behaviour> grid;
  void Start() override;
};

}  // namespace game
