#pragma once
// The base of widgets that react to the pointer (Button, Slider, InputField): whether it
// takes input (interactable, also off under a CanvasGroup that is not interactable) and
// the press state the UI system keeps. The look follows the state: the target graphic
// is tinted normalColor, pressedColor while the pointer holds it down over it, or
// disabledColor when not interactable; a pressedSprite, when set, replaces the target
// image's picture while pressed.
#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"

namespace eng {

class Graphic;

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // default: the Graphic on the same object
  Color normalColor = Color::White();
  Color pressedColor = Color::Grey(0.75f);
  Color disabledColor = Color::Grey(0.6f, 0.6f);
  const Sprite* pressedSprite = nullptr;

  bool IsInteractable() const;  // interactable and every CanvasGroup above is
  bool pressed() const { return pressed_; }
  Color TintColor() const;  // the tint for the current state
  void Start() override;

  // Called by the UI system; screen points in pixels.
  virtual void OnPointerDown(Vec2 /*screen*/) {}
  virtual void OnDrag(Vec2 /*screen*/) {}
  virtual void OnPointerUp(Vec2 /*screen*/, bool /*stillOver*/) {}
  virtual bool dragsItself() const { return false; }  // a slider keeps the drag from scroll views

 private:
  friend class UiSystem;
  bool pressed_ = false;
  const Sprite* normalSprite_ = nullptr;
};

}  // namespace eng
