#pragma once
// The hints of rune swap mode, in the player's language and for his device: the panel
// tells how to drag runes and how to leave (by key on a computer, by the back button on
// a phone), and the hint over a rune swap tile names the key that opens the panel, or
// shows the pad's centre button on a phone.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Label;
}

namespace game {

class ActualizarMensajeCambiarRunas : public eng::Behaviour {
 public:
  eng::Ref<eng::Label> textoSpace;        // the hint over a rune swap tile
  eng::Ref<eng::Label> textoCambioRunas;  // the panel's hint
  bool plataformaPC = true;

  // Fills both texts once.
  void Start() override;
};

}  // namespace game
