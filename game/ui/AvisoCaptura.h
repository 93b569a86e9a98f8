#pragma once
// The short notice at the foot of the screen after F12: the screenshot was saved, and
// where (or that it could not be). It lasts three seconds of real time, also while the
// game is paused, and survives scene reloads.
//
// The window runner reports each screenshot; Mostrar builds the notice on first use (a
// canvas above every panel with one line of text) and shows the text of the language
// sheet's key "Aviso_Captura" (or "Aviso_CapturaFallida"), whose "[x]" is the file.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Engine;
class Label;
}  // namespace eng

namespace game {

class AvisoCaptura : public eng::Behaviour {
 public:
  static constexpr float kSegundos = 3.0f;
  static constexpr const char* kNombre = "AvisoCaptura";

  eng::Ref<eng::Label> texto;
  eng::Ref<eng::GameObject> panel;  // the backing and the text, shown while the notice lasts
  float restante = 0;               // seconds of real time left

  // Shows the notice for a screenshot written to `ruta` (or not written, when `guardada`
  // is false). Returns the notice.
  static AvisoCaptura* Mostrar(eng::Engine& engine, const std::string& ruta, bool guardada);
  // The text shown: the sheet's line with the file in it; without a language table
  // (the demo scene) the file alone.
  static std::string Texto(const std::string& ruta, bool guardada);

  void Update() override;
};

}  // namespace game
