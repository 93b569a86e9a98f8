#pragma once
// Turns SDL's events into the engine's Input: keys by scancode (physical position),
// the mouse in screen pixels with the origin at the bottom-left (window points scaled
// to drawable pixels on high-density screens), the wheel, typed text, game controllers
// (opened as they are plugged in; d-pad, left stick, A, B, Start, Back) and touch
// fingers (normalised positions scaled to the screen). Losing focus releases everything.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/input/Input.h"

namespace eng {

class SdlInput {
 public:
  ~SdlInput();
  // Feeds one event into `input`. `screenW/H`: drawable size in pixels.
  void Handle(const SDL_Event& e, Input& input, SDL_Window* window, int screenW, int screenH);
  // Starts or stops SDL text input as the UI asks (Input::textInputWanted).
  void SyncTextInput(const Input& input);
  static Key FromScancode(SDL_Scancode sc);
  // A key's name on the player's keyboard layout (SDL's name of the key at that place).
  static std::string LabelOf(Key k);

 private:
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool textOn_ = false;
  bool textSynced_ = false;
};

}  // namespace eng
