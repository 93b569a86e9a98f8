#pragma once
// The playable bull of the Olympus intro: once it has stood up the player walks it over
// the Olympus tiles, one tile at once and then one every 1/6 s while the direction is
// held, each step glided by its animation cue. Walking onto the southern row, the
// right-hand spot beside Hera or the left-hand one tells the conversation where it went
// (Hera answers with "hera5", "hera6" or "hera7").
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace game {

class InputManager;

class ControlToro : public eng::Behaviour {
 public:
  int dirPulsada = -1;
  float tiempoPulsado = 0;
  std::string axisDown;
  eng::Vec3 posToroDer{-89, 7, 0};
  eng::Vec3 posToroIzq{-94, 7, 0};
  float posYToroIrseAlSur = 3;
  std::vector<eng::Vec3> baldosasOlimpo;
  eng::SpriteRenderer* sprToro = nullptr;
  eng::GameObject* sprTransform = nullptr;
  eng::Animator* anim = nullptr;

  void Start() override;
  void Update() override;

  // One step in direction `dir` (input codes 0..3) if the tile there is walkable.
  void Mover(int dir);
  void ComprobarPosicion();
  bool EsBaldosa(const eng::Vec3& p) const;

 private:
  eng::Ref<InputManager> input_;
};

}  // namespace game
