#pragma once
// Keyboard and gamepad use of on-screen buttons. One button at a time holds the focus,
// shown by a frame drawn around it on a canvas above every other; the "Horizontal" and
// "Vertical" axes (arrow keys, WASD, the d-pad, the stick) move the focus to the nearest
// button in that direction, and Enter or Space (the pad's A) presses it.
//
// The owner chooses which buttons take part by naming one root object (SetRoot): every
// active, interactable Button under it, in scene order. With no root, or a root without
// such a button, nothing has the focus and the frame is hidden. A held direction steps
// again after 0.4 s and then every 0.15 s, on real time, so a paused game clock does
// not hold the menus up.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Geometry.h"

namespace eng {

class Button;
class GameObject;
class RectTransform;

class FocusNavigator : public Behaviour {
 public:
  static constexpr float kPrimeraRepeticion = 0.4f;
  static constexpr float kRepeticion = 0.15f;

  // Makes the navigator and its frame on a canvas of its own under `parent` (or at the
  // root), drawn at `sortingOrder`.
  static FocusNavigator* Create(Engine& engine, GameObject* parent, int sortingOrder);

  // The buttons under `root` take part; the focus goes to `preferred` when it is one of
  // them, else stays where it was when that button is still there, else the first one.
  void SetRoot(GameObject* root, Button* preferred = nullptr);
  GameObject* root() const { return root_.get(); }
  Button* focused() const;
  void Focus(Button* button);
  // The buttons that can take the focus now.
  std::vector<Button*> Candidates() const;
  // Moves the focus one step in direction (dx, dy) (y up); false when no button lies
  // that way.
  bool Move(int dx, int dy);
  // Presses the focused button; false when there is none.
  bool Press();
  // The rect of a button in screen pixels (its corners' bounding box).
  static Rect ScreenRect(const Button& button);

  RectTransform* frame = nullptr;  // the focus frame, placed over the focused button
  bool readsInput = true;          // tests may drive Move and Press directly

  void Update() override;
  void LateUpdate() override;

 private:
  void EnsureFocus();
  Ref<GameObject> root_;
  Ref<Button> focused_;
  int heldDx_ = 0, heldDy_ = 0;
  float heldFor_ = 0, nextRepeat_ = 0;
};

}  // namespace eng
