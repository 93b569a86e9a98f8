/*
 * Translates one SDL event at a time into pushes on Input, in the engine's own keys, buttons and
 * bottom-left pixel coordinates. Handle picks the case by event type; keyboard events go through
 * FromScancode and pad buttons through PadButton, while LabelOf searches the same scancode mapping
 * backwards to name a key. Opened controllers stay in pads_, by joystick instance id, until they
 * are unplugged or the object dies. SyncTextInput works the other way, from Input back to SDL.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>

namespace eng {

SdlInput::~SdlInput() {
  for (auto& p : pads_) SDL_GameControllerClose(p.second);
}

Key SdlInput::FromScancode(SDL_Scancode sc) {
  // The range cases rely on SDL and Key listing these keys in the same unbroken order; inserting a
  // Key inside a range would shift the ones after it.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // SDL puts 0 after 9 while Key puts Num0 first, so 0 has its own case below. SDL_SCANCODE_4 is 3
  // past SDL_SCANCODE_1 and gives Num4.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_EQUALS:
      return Key::Equals;
    case SDL_SCANCODE_COMMA:
      return Key::Comma;
    case SDL_SCANCODE_PERIOD:
      return Key::Period;
    case SDL_SCANCODE_SLASH:
      return Key::Slash;
    default:
      return Key::None;
  }
}

namespace {
// Leaves *out unset when it returns false, so the caller may read it only after true.
bool PadButton(Uint8 b, GamepadButton* out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      *out = GamepadButton::A;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      *out = GamepadButton::B;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      *out = GamepadButton::X;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      *out = GamepadButton::Y;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      *out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      *out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      *out = GamepadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      *out = GamepadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      *out = GamepadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      *out = GamepadButton::DpadRight;
      return true;
    default:
      return false;
  }
}
}  // namespace

std::string SdlInput::LabelOf(Key k) {
  // The first scancode that maps to k wins, so Return is named after the main key and not the
  // keypad's Enter. On an AZERTY layout Key::Q gives "A".
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    if (FromScancode(static_cast<SDL_Scancode>(sc)) != k) continue;
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
    if (name && *name) return name;
    // SDL has no name for this key, so the stable English one is used instead.
    break;
  }
  return KeyName(k);
}

void SdlInput::Handle(const SDL_Event& e, Input& in, SDL_Window* window, int sw, int sh) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  // A window of 800x600 points with 1600x1200 pixels gives factors of 2, so point (100, 50)
  // becomes (200, 1100) once y is flipped. A zero size falls back to 1 instead of dividing by
  // zero.
  float kx = ww > 0 ? static_cast<float>(sw) / ww : 1, ky = wh > 0 ? static_cast<float>(sh) / wh : 1;
  auto toScreen = [&](int x, int y) { return Vec2{x * kx, sh - y * ky}; };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system repeats the key-down while a key is held; only the first press is passed on.
      if (e.key.repeat) break;
      Key k = FromScancode(e.key.keysym.scancode);
      if (k != Key::None) in.PushKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      in.PushText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touches
      in.PushMouseMove(toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes clicks out of touches. The finger cases below press button 0 themselves, so
      // these would press it a second time.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // The engine counts left, right, middle as 0, 1, 2, unlike SDL, which has middle before
      // right. Other buttons give -1: they move the pointer but press nothing.
      int b = e.button.button == SDL_BUTTON_LEFT     ? 0
              : e.button.button == SDL_BUTTON_RIGHT  ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
      // The position goes in before the button, so the press is handled where the click happened
      // even if no motion event came first.
      in.PushMouseMove(toScreen(e.button.x, e.button.y));
      if (b >= 0) in.PushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // The precise value keeps the fractions of a step that touchpads send. A flipped direction
      // means SDL reports the opposite sign, which is turned back here.
      float y = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      in.PushScroll(y);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                               : TouchPhase::Moved;
      // Finger positions run from 0 to 1 from the top-left: y 0.25 on a screen 1000 pixels high
      // gives 750. Finger ids are moved up by one below, so finger 0 is pushed as touch 1.
      Vec2 p{e.tfinger.x * sw, sh - e.tfinger.y * sh};
      // In phone mode the pointer already stands for touch 0: feed the pointer only.
      if (!in.mouseAsTouch) in.PushTouch(static_cast<int>(e.tfinger.fingerId & 0x7fffffff) + 1, ph, p);
      // The first finger also moves the pointer, as on a phone.
      if (ph == TouchPhase::Began) {
        in.PushMouseMove(p);
        in.PushMouseButton(0, true);
      } else if (ph == TouchPhase::Moved)
        in.PushMouseMove(p);
      else {
        in.PushMouseMove(p);
        in.PushMouseButton(0, false);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // For this event which is a device index, while the removal and axis events carry the
      // instance id; hence the lookup of the id to use as the map's key.
      if (SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        // Opening a controller that is already open only raises SDL's reference count, so this
        // close gives back the extra reference and the stored pointer stays valid.
        if (pads_.count(id))
          SDL_GameControllerClose(gc);
        else
          pads_[id] = gc;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // The unplugged pad can no longer send its button releases, so whatever it held would stay
        // down.
        in.PushReleaseAll();
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (PadButton(e.cbutton.button, &b)) in.PushGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) break;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // An event reports one axis, but the stick is pushed as a pair, so both are read from the
        // controller.
        float x = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
        float y = -SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;  // SDL's y grows down
        // SDL's axes reach -32768, which divided by 32767 falls just below -1.
        in.PushGamepadStick(std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f));
      }
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus may never be reported here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.PushReleaseAll();
      break;
    default:
      break;
  }
}

void SdlInput::SyncTextInput(const Input& input) {
  // textSynced_ is false until the first call, so that call always sets SDL's state, which may
  // start out on; later calls act only on a change.
  if (textSynced_ && input.textInputWanted == textOn_) return;
  textSynced_ = true;
  textOn_ = input.textInputWanted;
  if (textOn_)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace eng
