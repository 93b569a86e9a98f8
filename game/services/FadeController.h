#pragma once
// Fades the whole screen to and from an overlay: FadeIn covers the screen over some
// seconds (the end of the Olympus intro), FadeOut uncovers it and hides the overlay
// afterwards (a run starting, the scene coming back after a restart). One per game scene,
// registered as `fadeController`.
//
// The overlay (`canvasObj`) is its own scene object and the animation state machine
// (`anim`) plays its "FadeIn" and "FadeOut" states, each authored to last one second at
// normal speed; the controller sets the playback speed to 1 / t so a fade takes t
// seconds. Both run on the game clock. A fade of 0 seconds or less is immediate.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class FadeController : public eng::Behaviour {
 public:
  eng::GameObject* canvasObj = nullptr;  // the overlay; hidden before the first frame
  eng::Animator* anim = nullptr;         // its animation state machine

  void Awake() override;
  void Start() override;

  // Covers the screen over `tiempo` seconds; the overlay stays shown.
  void FadeIn(float tiempo);
  // Uncovers the screen over `tiempo` seconds and hides the overlay when it is done. A
  // later FadeOut replaces the pending hide, so the overlay goes `tiempo` seconds after
  // the last call.
  void FadeOut(float tiempo);

  // Whether the overlay is shown (covering, uncovering or covered).
  bool overlayVisible() const;

 private:
  void Lanzar(const char* estado, float tiempo);
  void OcultarCanvas();
};

}  // namespace game
