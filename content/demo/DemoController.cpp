/*
 * Runs a small demo panel: Start subscribes to the button and the text field, Update polls the
 * keyboard, and both ways of jumping end in Saltar. Each widget pointer may be left null, and its
 * part is then skipped.
 */
#include "content/demo/DemoController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace content {

std::string DemoController::Saludo(const std::string& nombre) {
  if (nombre.empty()) return "¿Cómo te llamas, viajero?";
  return "¡Hola, <b>" + nombre + "</b>! El hilo te guía.";
}

void DemoController::Start() {
  if (botonSaltar) botonSaltar->onClick.AddListener([this] { Saltar(); });
  if (campoNombre)
    campoNombre->onValueChanged.AddListener([this](const std::string& t) {
      if (saludo) saludo->text = Saludo(t);
    });
  // The listener runs on changes only, so the first greeting is set here; an empty or absent field
  // gives the question.
  if (saludo) saludo->text = Saludo(campoNombre ? campoNombre->text() : "");
}

void DemoController::Saltar() {
  ++saltos_;
  if (minotauro) minotauro->SetTrigger("Saltar");
  if (contador) contador->text = "Saltos: " + std::to_string(saltos_);
  if (lampara) lampara->color = eng::Color::FromBytes(0xf2, 0xc1, 0x4e);
}

void DemoController::Update() {
  eng::Input* in = engine().services.input;
  // A space typed into the name must not make him jump.
  bool typing = campoNombre && campoNombre->isFocused();
  if (in && !typing && in->GetKeyDown(eng::Key::Space)) Saltar();
  // The fraction of the current second: at 2.25 s the ring is a quarter full.
  if (anillo) anillo->fillAmount = static_cast<float>(std::fmod(engine().time.time, 1.0));
}

}  // namespace content
