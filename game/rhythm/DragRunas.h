#pragma once
// Drags runes between the cards of the rune swap panel. Pressing on a card picks its
// rune up (the card dims and a copy of its picture follows the pointer); letting go on
// another card swaps the two slots' runes, which moves a rune into an empty slot when
// the other card is blank. Letting go anywhere else, or leaving the rune swap screen,
// puts the rune back where it was.
//
// The panel's cards carry trigger volumes tagged "Runa" and are siblings in slot
// order, so a card's sibling index is its slot.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace eng {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace game {

class AudioControl;

class DragRunas : public eng::Behaviour {
 public:
  eng::GameObject* menuCambioRuna = nullptr;  // authored: the rune swap panel
  eng::Ref<eng::Camera> cam;                  // the main camera, taken before the first frame
  eng::Ref<eng::SpriteRenderer> runaMovil;    // authored: follows the pointer while a rune is held
  bool runaAgarrada = false;
  eng::Ref<AudioControl> audioControl;  // the rune track on the same object
  int indexRuna = -1;                   // slot of the rune picked up; -1 for none
  bool puedeMover = true;

  // Registers in the registry (TempoManager::dragRunas).
  void Awake() override;
  void Start() override;
  // Pick up, hold on the panel being closed, drop, drag: the first that applies.
  void Update() override;

  void Pulsar();
  void Arrastrar();
  void Soltar();
  void SoltarPorCierre();

 private:
  // The point of the world under the pointer, on z = 0.
  eng::Vec3 PuntoDelPuntero() const;
  // The slot of the card under the pointer, or -1.
  int CartaBajoElPuntero() const;
};

}  // namespace game
