#pragma once
// One button of the on-screen pad. It lights at once under the finger (the pressed
// picture and a grey tint) and goes dark 0.2 s after the finger leaves, so a quick tap
// still shows; a press that comes back within those 0.2 s keeps it lit. The centre
// button, the action, keeps its picture and turns half round while pressed instead.
// Nothing lights on the game-over screen.
#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace game {

class TempoManager;

class SprBotonCruceta : public eng::Behaviour {
 public:
  const eng::Sprite* botonDespulsado = nullptr;  // authored
  const eng::Sprite* botonPulsado = nullptr;     // authored
  eng::Ref<TempoManager> tempoManager;
  eng::Ref<eng::Image> boton;
  bool esBotonCentral = false;
  bool actualmentePulsado = false;
  eng::Color colorDespulsado;
  eng::Color colorPulsado;

  static constexpr double kRetrasoSoltar = 0.2;

  void Start() override;

  void PulsarBoton(bool pulsado);
  void MarcarBoton(bool pulsado);
  void DesmarcarBoton();
};

}  // namespace game
