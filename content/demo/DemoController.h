#pragma once
// The engine demo's wiring, as a game's panel would have it: the button makes the
// minotaur jump (a trigger of his animator) and counts the jumps, the lamp lights once
// he has jumped, the text field greets whoever types a name, Space jumps too, and the
// ring fills once a second.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Button;
class Image;
class InputField;
class Label;
}  // namespace eng

namespace content {

class DemoController : public eng::Behaviour {
 public:
  eng::Animator* minotauro = nullptr;
  eng::Button* botonSaltar = nullptr;
  eng::Label* contador = nullptr;
  eng::Image* lampara = nullptr;
  eng::InputField* campoNombre = nullptr;
  eng::Label* saludo = nullptr;
  eng::Image* anillo = nullptr;

  int saltos() const { return saltos_; }
  static std::string Saludo(const std::string& nombre);

  void Start() override;
  void Update() override;

 private:
  void Saltar();
  int saltos_ = 0;
};

}  // namespace content
