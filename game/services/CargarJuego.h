#pragma once
// The loading screen: the game scene is loaded in the background while the logo and the
// loading bar show, with its activation held until the logo is shown (at once on later
// launches, after the consent is accepted on the first) and 1.5 seconds more have
// passed. The bar fills to 0.8 while the load runs (the load holds at 0.9 of its
// progress while activation waits), following the load also through the 1.5 seconds,
// and jumps to 0.95 as the game scene is let in.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Scenes.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace game {

class CargarJuego : public eng::Behaviour {
 public:
  static constexpr float kEsperaTrasLogo = 1.5f;

  std::shared_ptr<eng::AsyncLoad> async;  // the background load of the game scene
  eng::Image* barraDeCarga = nullptr;     // its fill amount is the bar
  eng::GameObject* logo = nullptr;

  // Starts the loading sequence (the consent panel must have chosen before: it comes
  // first in the scene).
  void Start() override;
  float barra() const;

 private:
  eng::Sequence Cargar();
  void PonerBarra(float v);
};

}  // namespace game
