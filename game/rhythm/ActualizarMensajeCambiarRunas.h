#pragma once
// The hints of rune swap mode, in the player's language and for his device: the panel
// tells how to drag runes and how to leave (by key on a computer, by the back button on
// a phone), and the hint over a rune swap tile names the key that opens the panel, or
// shows the pad's centre button on a phone. On a computer both name the keys the player
// bound (the sheet's own words while they are the default Space and Escape), and follow
// a new binding at once.
#include <string>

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

  // Fills both texts, and again whenever the player's keys change.
  void Start() override;
  void Update() override;

 private:
  void Escribir();
  std::string teclasEscritas_;
};

}  // namespace game
