#pragma once
// The controls panel, opened from the options: one row per action (the four directions,
// the action, back) showing the key bound to it by its name on the player's keyboard;
// choosing a row waits for the next key pressed and binds it (Escape gives up the wait),
// a reset puts the default keys back, and switches turn fullscreen and VSync on and
// off. Bindings are saved at once with the settings (TeclasDelJugador), and so is the
// VSync choice (PreferenciaVSync). The gamepad keeps its fixed buttons.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/KeyBindings.h"

namespace eng {
class Label;
}

namespace game {

class ControlesPanel : public eng::Behaviour {
 public:
  std::array<eng::Ref<eng::Label>, eng::KeyBindings::kCount> rotulos;  // a row's label per action
  eng::Ref<eng::Label> rotuloPantallaCompleta;
  eng::Ref<eng::Label> rotuloVSync;
  int esperando = -1;  // the action waiting for its key, or -1

  // The language key of an action's name ("Controles_Arriba", ...).
  static const char* ClaveAccion(eng::BoundAction a);

  void Abrir();
  void Cerrar();
  void ElegirAccion(int accion);
  void BotonRestablecer();
  void BotonPantallaCompleta();
  void BotonVSync();
  // Writes every row's text from the bindings in use.
  void Refrescar();

  void OnEnable() override;
  void Update() override;

 private:
  std::string Texto(const char* clave) const;
};

}  // namespace game
