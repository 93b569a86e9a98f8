#pragma once
// The sky over Olympus: its picture (the first child) drifts left and wraps every 16
// units, so a 16-unit pattern of clouds never runs out.
#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

class AnimCieloOlimpo : public eng::Behaviour {
 public:
  eng::GameObject* cielo = nullptr;
  float velocidad = 1;  // units a second
  float posXinicial = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
