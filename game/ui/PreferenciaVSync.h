#pragma once
// The player's choice of VSync for the desktop window, kept with the saved settings
// (key "VSync": 1 on, 0 off; on when nothing is saved). A saved value that is neither
// gives VSync on and one log line, and stays as it is until the player chooses again.
namespace eng {
class KeyValueStore;
}

namespace game {

class PreferenciaVSync {
 public:
  static constexpr const char* kClave = "VSync";

  static bool Leer(const eng::KeyValueStore* store);
  static void Guardar(eng::KeyValueStore* store, bool activa);
};

}  // namespace game
