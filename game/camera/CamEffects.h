#pragma once
// Where the camera looks, and two short effects: a zoom punch when an enemy dies and
// a shake when a room change completes.
//
// This header holds what the beat clock needs of it; following, centring and the
// effects' timed sequences are filled in by the camera code on top of these members.
// The effects are virtual so that tests can put a recording camera in its place.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace game {

class CamEffects : public eng::Behaviour {
 public:
  enum class CamFocus : int32_t {
    CentradoAMapa = 0,  // the camera rig stays on the room centre
    Seguimiento = 1,    // the rig follows `objetivo` on x
  };
  CamFocus camFocus = CamFocus::CentradoAMapa;

  // Registers in the registry (TempoManager::camEffects).
  void Awake() override;
  // The kill zoom.
  virtual void MatarEnemigo();
  // Room changes (the map): centre the rig on the current room, or follow a target
  // (nullptr: the player).
  virtual void ZoomMap();
  virtual void ZoomObjeto(eng::GameObject* objetivoAEnfocar);
  // Shakes the camera around its place by `intensidad` world units.
  virtual void CamShake(float intensidad);
};

}  // namespace game
