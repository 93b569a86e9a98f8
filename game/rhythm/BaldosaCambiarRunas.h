#pragma once
// A rune swap tile of a room. Standing on it and pressing the action input opens the
// rune swap panel, where the player drags the runes of the track between cards. All
// tiles of a room share one state: the map keeps them in its list and switches them
// together as the number of runes on the track changes (Mapa::MostrarBaldosas).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class AudioControl;
class InputManager;

class BaldosaCambiarRunas : public eng::Behaviour {
 public:
  // The rune swap panel; taken from DragRunas::menuCambioRuna on first use when unset.
  eng::GameObject* menuCambioRuna = nullptr;
  // The player's trigger volume is inside the tile's.
  bool permiteAbrirModoRuna = false;
  // The player's placement (the object that stands on tiles).
  eng::Ref<eng::GameObject> player;
  eng::Ref<InputManager> inputManager;
  eng::Ref<AudioControl> audioControl;
  // The tile is available (shown); authored start value.
  bool baldosaDisponible = false;
  // The tile's animation: cues "BaldosaIn" and "BaldosaOut".
  eng::Ref<eng::Animator> anim;
  // The tile's position, taken before the first frame.
  eng::Vec3 pos;

  // Joins the map's tile list (with its position, which the map may ask for before the
  // first frame); takes its animation.
  void Awake() override;
  // Input, rune track and the player's placement from the registry; its position.
  void Start() override;
  // Opens the panel when the player stands on the tile and asks for it.
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Switches the tile on or off (with its animation); nothing when already so.
  virtual void ActivarBaldosa(bool activamos);
};

}  // namespace game
