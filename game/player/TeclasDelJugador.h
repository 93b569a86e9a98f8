#pragma once
// The player's keys for the six actions, kept with the saved settings (key "Teclas":
// the key names in the order up, right, down, left, action, back) and handed to the
// engine's input, through which every reader of the keyboard follows them. A saved text
// that does not read (a name the game does not know, a key twice, a wrong count) gives
// the default keys and one log line; the saved text is left as it is until the player
// binds a key again.
#include <string>

#include "engine/input/KeyBindings.h"

namespace eng {
class Engine;
}

namespace game {

class TeclasDelJugador {
 public:
  static constexpr const char* kClave = "Teclas";

  // Reads the saved keys and gives them to the input. Returns what it applied.
  static eng::KeyBindings Cargar(eng::Engine& engine);
  // Binds `accion` to `tecla`; the action that had that key takes over this one's old
  // key, so no key does two things. Saves and applies. False for a key that cannot be
  // bound (F11, F12).
  static bool Asignar(eng::Engine& engine, eng::BoundAction accion, eng::Key tecla);
  // Back to the defaults, saved and applied.
  static void Restablecer(eng::Engine& engine);
  // The bindings now in use.
  static eng::KeyBindings Actuales(const eng::Engine& engine);

 private:
  static void Guardar(eng::Engine& engine, const eng::KeyBindings& b);
};

}  // namespace game
