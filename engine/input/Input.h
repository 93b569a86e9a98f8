#pragma once
// The state of the player's input devices as the game reads it during a frame
// (engine.services.input). One concrete class: backends (the SDL event pump, the
// scripted test backend) push events into it between frames, and at the start of every
// frame (Engine begin-frame hook, installed by Attach) the queued events are applied in
// order, so "this frame" means "since the previous frame began".
//
//  - Keys (physical position, see Key.h): GetKeyDown is true in the frame the key went
//    down, GetKeyUp in the frame it came up, GetKey while it is held. A press and release
//    inside one frame reports both Down and Up in that frame (and not held), so a quick
//    tap is never lost. Gamepad A feeds Space, B and Start feed Escape; a key counts as
//    held while any device holds it.
//  - Raw axes "Horizontal" (right +1, left -1) and "Vertical" (up +1, down -1): from the
//    arrow keys and WASD (-1, 0 or 1), the gamepad's d-pad (-1, 0, 1) and its left stick
//    (dead zone 0.2, rescaled to reach ±1); the source with the largest magnitude wins;
//    opposite keys held together cancel to 0. Any other name reads 0 and warns once.
//  - Pointer: the primary (left) button 0, right 1, middle 2, with Down / held / Up this
//    frame like keys; position in screen pixels, origin at the bottom-left, y up.
//    scrollDelta: wheel steps this frame (positive: away from the user, i.e. scroll up).
//  - Touches: the current touches, in the order they began. A touch is Began in the frame
//    it starts, Moved in a frame its position changed, Stationary otherwise, and Ended in
//    the frame it lifts; it is removed at the start of the frame after. A touch that
//    begins and ends between two frames shows as Began in one frame and Ended in the next.
//    With mouseAsTouch (phone mode) the primary mouse button and position also drive one
//    touch with fingerId 0.
//  - Text typed this frame (UTF-8), from the system's text input (layouts and dead keys
//    applied), for text fields. The UI asks for text input while a field has focus
//    (textInputWanted); the SDL backend then starts SDL text input.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/input/Key.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/Geometry.h"

namespace eng {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, bottom-left origin
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class GamepadButton { A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

// Which device holds a key; a key is held while any of them does.
enum class InputSource : uint8_t { Keyboard = 1, Gamepad = 2, Script = 4 };

class Input {
 public:
  // Installs the begin-frame hook that applies queued events (and sets
  // engine.services.input to this). Call once per engine.
  void Attach(Engine& engine);
  void Detach();
  ~Input();

  // ---- Reading (during a frame) ----
  bool GetKey(Key k) const;
  bool GetKeyDown(Key k) const;
  bool GetKeyUp(Key k) const;
  bool anyKeyDown() const;
  // A gamepad button went down this frame (Start, say, which also feeds Escape).
  bool GetGamepadButtonDown(GamepadButton b) const;
  float GetAxisRaw(std::string_view name) const;

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
  Vec2 pointer() const { return mouse_; }
  float scrollDelta() const { return scroll_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const std::vector<Touch>& touches() const { return touches_; }
  Touch GetTouch(int index) const;  // out of range: a default Touch

  const std::string& inputString() const { return text_; }

  bool mouseAsTouch = false;
  bool textInputWanted = false;  // set by the UI while a text field has focus

  // ---- Feeding (backends, between frames; applied at the next frame start) ----
  void PushKey(Key k, bool down, InputSource src = InputSource::Keyboard);
  void PushGamepadButton(GamepadButton b, bool down);
  void PushGamepadStick(float x, float y);  // left stick, y up, -1..1 each
  void PushMouseButton(int button, bool down);
  void PushMouseMove(Vec2 screenPos);
  void PushScroll(float steps);
  void PushTouch(int fingerId, TouchPhase phase, Vec2 screenPos);  // Began, Moved or Ended
  void PushText(std::string utf8);
  // Lets go of everything held (focus lost): keys and buttons report Up next frame,
  // touches end.
  void PushReleaseAll();

  // Feeders push their events for the frame that is beginning, just before the queue is
  // applied (the scripted backend is one). Returns an id for RemoveFeeder.
  int AddFeeder(std::function<void(Input&)> feeder);
  void RemoveFeeder(int id);

  // The player's keys for the game's actions (KeyBindings.h): keyboard and scripted keys
  // are delivered through them; the gamepad is not. A change applies to presses after it.
  void SetBindings(const KeyBindings& b) { bindings_ = b; }
  const KeyBindings& bindings() const { return bindings_; }
  // The physical key that last went down this frame on the keyboard (before the
  // bindings), or None: what a "press a key" prompt waits for.
  Key lastPhysicalKeyDown() const { return lastPhysicalDown_; }
  // A key's name as the player's keyboard shows it (set by the SDL backend from the
  // layout); without one, KeyName's English name.
  std::function<std::string(Key)> keyLabeler;
  std::string KeyLabel(Key k) const { return keyLabeler ? keyLabeler(k) : std::string(KeyName(k)); }

  // Runs the feeders, then applies queued events; called by the begin-frame hook (tests
  // without an engine may call it directly).
  void BeginFrame();
  size_t pendingEvents() const { return queue_.size(); }

  // One queued input event, as it is applied at the start of a frame.
  struct Event {
    enum Kind { KeyEv, PadButton, Stick, MouseButton, MouseMove, Scroll, TouchEv, Text, ReleaseAll } kind = KeyEv;
    int a = 0;
    bool down = false;
    uint8_t src = 0;
    Vec2 pos;
    std::string text;
  };
  // Sees every event as the frame that applies it begins, in order (a recorded replay).
  std::function<void(const Event&)> recorder;
  // Queues an event seen by `recorder` again, exactly (the replay of a recording).
  void PushRecorded(const Event& e) { queue_.push_back(e); }

 private:
  void ApplyKey(Key k, bool down, uint8_t src);
  void ApplyPhysicalKey(Key physical, bool down, uint8_t src);
  void ApplyTouch(int id, TouchPhase phase, Vec2 pos);
  float Axis(Key neg, Key neg2, Key pos, Key pos2, GamepadButton padNeg, GamepadButton padPos, float stick) const;

  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<uint8_t, kKeys> keyHeld_{};  // bitmask of InputSource
  std::array<bool, kKeys> keyDown_{}, keyUp_{};
  KeyBindings bindings_;
  std::array<Key, kKeys> delivered_{};  // what each physical key held down was delivered as
  Key lastPhysicalDown_ = Key::None;
  std::array<bool, static_cast<int>(GamepadButton::Count)> pad_{};
  std::array<bool, static_cast<int>(GamepadButton::Count)> padDown_{};
  Vec2 stick_;
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mouse_;
  float scroll_ = 0;
  std::vector<Touch> touches_;
  std::vector<Vec2> touchPrev_;
  std::vector<int> endAfterBegin_;  // touches that began and ended between two frames
  std::string text_;
  std::vector<Event> queue_;
  mutable std::vector<std::string> warnedAxes_;
  std::vector<std::pair<int, std::function<void(Input&)>>> feeders_;
  int nextFeeder_ = 1;
  Engine* engine_ = nullptr;
  int hook_ = 0;
};

}  // namespace eng
