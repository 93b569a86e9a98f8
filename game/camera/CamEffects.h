#pragma once
// Where the camera looks, and two short effects: a zoom punch when an enemy dies and a
// shake when a room change completes.
//
// It sits on the game's camera object, next to CamRatio. The camera hangs below a rig
// object: following and centring move the rig (on x; the rig's height belongs to
// CamRatio), the shake moves the camera itself relative to the rig, the zoom changes
// the camera's orthographic size. Both effects are self-ending timed sequences on game
// time.
//
// The effects are virtual so that tests can put a recording camera in its place.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class CamRatio;
class Mapa;

class CamEffects : public eng::Behaviour {
 public:
  enum class CamFocus : int32_t {
    CentradoAMapa = 0,  // the camera rig stays on the room centre
    Seguimiento = 1,    // the rig follows `objetivo` on x
  };

  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::GameObject> camPadre;  // the rig, the camera's parent
  eng::Ref<CamRatio> camRatio;
  float sizeZoomMapa = 0;  // the size the running kill zoom returns to
  CamFocus camFocus = CamFocus::CentradoAMapa;
  eng::Ref<eng::GameObject> objetivo;  // followed while camFocus is Seguimiento
  eng::Ref<Mapa> mapa;

  // Registers in the registry (TempoManager::camEffects).
  void Awake() override;
  // Takes the camera, its rig, CamRatio and the map.
  void Start() override;
  // While following: the rig goes to the target's x after every frame.
  void LateUpdate() override;

  // Follow a target on x; with none, the player.
  virtual void ZoomObjeto(eng::GameObject* objetivoAEnfocar);
  // Centre the rig on the current room (x of its centre, z = -10) and re-fit the camera.
  virtual void ZoomMap();
  // The kill zoom: size - 0.1, back to the size at 2 units a second (0.05 s).
  virtual void MatarEnemigo();
  // Shakes the camera left, right, up and down of its place by `intensidad`, 0.035 s
  // each after one frame, and puts it back.
  virtual void CamShake(float intensidad);

 private:
  eng::Sequence ZoomMuerte();
  eng::Sequence Shake(float intensidad);
  eng::SequenceId zoomId_ = 0;
};

}  // namespace game
