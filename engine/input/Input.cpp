/*
 * Turns device events into state that stays fixed while a frame reads it. The Push methods only
 * check and queue; nothing a getter returns changes until BeginFrame, which runs the feeders,
 * clears the one-frame flags, ages the touches and then replays the queue through the Apply
 * methods. That order matters: clearing after the replay would wipe the new presses. Down and Up
 * flags come from comparing the held state before and after each event, so repeated events for a
 * key already held set no new flag.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr float kStickDeadZone = 0.2f;
int Idx(Key k) { return static_cast<int>(k); }
bool ValidKey(Key k) { return k > Key::None && k < Key::Count; }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

Input::~Input() { Detach(); }

// Detaching first means a second Attach, to the same engine or another, never leaves two hooks
// running BeginFrame. The hook captures this, so the object must stay at the same address while
// attached.
void Input::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  engine.services.input = this;
  hook_ = engine.AddBeginFrameHook([this](Engine&) { BeginFrame(); });
}

// Does nothing when not attached, so the destructor may call it freely. The service pointer is
// cleared only if it still points here, which leaves another Input attached later to the same
// engine in place.
void Input::Detach() {
  if (!engine_) return;
  engine_->RemoveHook(hook_);
  if (engine_->services.input == this) engine_->services.input = nullptr;
  engine_ = nullptr;
  hook_ = 0;
}

bool Input::GetKey(Key k) const { return ValidKey(k) && keyHeld_[Idx(k)] != 0; }
bool Input::GetKeyDown(Key k) const { return ValidKey(k) && keyDown_[Idx(k)]; }

bool Input::GetGamepadButtonDown(GamepadButton b) const {
  const auto i = static_cast<size_t>(b);
  return i < padDown_.size() && padDown_[i];
}
bool Input::GetKeyUp(Key k) const { return ValidKey(k) && keyUp_[Idx(k)]; }
// The left mouse button counts as a key here, the other two do not. Gamepad buttons count only
// where BeginFrame turns them into keys: A, B and Start.
bool Input::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) || mouseDown_[0];
}

bool Input::GetMouseButton(int b) const { return ValidButton(b) && mouseHeld_[b]; }
bool Input::GetMouseButtonDown(int b) const { return ValidButton(b) && mouseDown_[b]; }
bool Input::GetMouseButtonUp(int b) const { return ValidButton(b) && mouseUp_[b]; }

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

// Reduces keys, d-pad and stick to one value each and keeps the largest magnitude. The comparisons
// are strict, so on a tie the keys win over the pad and the pad over the stick. Opposite keys give
// 0, which lets the pad or stick decide.
float Input::Axis(Key neg, Key neg2, Key pos, Key pos2, GamepadButton padNeg, GamepadButton padPos, float stick) const {
  float keys = ((GetKey(pos) || GetKey(pos2)) ? 1.0f : 0.0f) - ((GetKey(neg) || GetKey(neg2)) ? 1.0f : 0.0f);
  float pad = (pad_[static_cast<int>(padPos)] ? 1.0f : 0.0f) - (pad_[static_cast<int>(padNeg)] ? 1.0f : 0.0f);
  float s = 0;
  // Rescaling makes the value grow from 0 at the edge of the dead zone instead of jumping to 0.2.
  // A stick at -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and copysign turns that into -0.5.
  if (std::fabs(stick) > kStickDeadZone)
    s = std::copysign(std::min(1.0f, (std::fabs(stick) - kStickDeadZone) / (1 - kStickDeadZone)), stick);
  float best = keys;
  if (std::fabs(pad) > std::fabs(best)) best = pad;
  if (std::fabs(s) > std::fabs(best)) best = s;
  return best;
}

float Input::GetAxisRaw(std::string_view name) const {
  if (name == "Horizontal")
    return Axis(Key::Left, Key::A, Key::Right, Key::D, GamepadButton::DpadLeft, GamepadButton::DpadRight, stick_.x);
  if (name == "Vertical")
    return Axis(Key::Down, Key::S, Key::Up, Key::W, GamepadButton::DpadDown, GamepadButton::DpadUp, stick_.y);
  // Axes are usually read every frame, so each unknown name is remembered to keep the log from
  // filling up. The list is mutable because this getter is const.
  if (std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
    warnedAxes_.emplace_back(name);
    Log::Warning("Input axis \"" + std::string(name) + "\" is not defined");
  }
  return 0;
}

// ---- Feeding ----

void Input::PushKey(Key k, bool down, InputSource src) {
  if (!ValidKey(k)) return;
  Event e;
  e.kind = Event::KeyEv;
  e.a = Idx(k);
  e.down = down;
  e.src = static_cast<uint8_t>(src);
  queue_.push_back(std::move(e));
}
void Input::PushGamepadButton(GamepadButton b, bool down) {
  if (b >= GamepadButton::Count) return;
  Event e;
  e.kind = Event::PadButton;
  e.a = static_cast<int>(b);
  e.down = down;
  queue_.push_back(std::move(e));
}
void Input::PushGamepadStick(float x, float y) {
  Event e;
  e.kind = Event::Stick;
  // Clamped on entry, so Axis gets at most 1 in magnitude on each side.
  e.pos = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
  queue_.push_back(std::move(e));
}
void Input::PushMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  Event e;
  e.kind = Event::MouseButton;
  e.a = button;
  e.down = down;
  queue_.push_back(std::move(e));
}
void Input::PushMouseMove(Vec2 p) {
  Event e;
  e.kind = Event::MouseMove;
  e.pos = p;
  queue_.push_back(std::move(e));
}
void Input::PushScroll(float steps) {
  Event e;
  e.kind = Event::Scroll;
  e.pos = {0, steps};
  queue_.push_back(std::move(e));
}
void Input::PushTouch(int id, TouchPhase phase, Vec2 p) {
  Event e;
  e.kind = Event::TouchEv;
  e.a = id;
  // For touches, src carries the phase rather than an input source; BeginFrame casts it back.
  e.src = static_cast<uint8_t>(phase);
  e.pos = p;
  queue_.push_back(std::move(e));
}
void Input::PushText(std::string utf8) {
  Event e;
  e.kind = Event::Text;
  e.text = std::move(utf8);
  queue_.push_back(std::move(e));
}
void Input::PushReleaseAll() {
  Event e;
  e.kind = Event::ReleaseAll;
  queue_.push_back(std::move(e));
}

int Input::AddFeeder(std::function<void(Input&)> feeder) {
  int id = nextFeeder_++;
  feeders_.emplace_back(id, std::move(feeder));
  return id;
}
void Input::RemoveFeeder(int id) {
  feeders_.erase(std::remove_if(feeders_.begin(), feeders_.end(), [id](auto& f) { return f.first == id; }),
                 feeders_.end());
}

// ---- Applying ----

void Input::ApplyKey(Key k, bool down, uint8_t src) {
  int i = Idx(k);
  uint8_t before = keyHeld_[i];
  // Each source owns one bit. With keyboard (1) and gamepad (2) both holding a key the mask is 3;
  // releasing the keyboard leaves 2, so no Up is reported until the gamepad lets go too.
  keyHeld_[i] = down ? (before | src) : (before & ~src);
  if (!before && keyHeld_[i]) keyDown_[i] = true;
  if (before && !keyHeld_[i]) keyUp_[i] = true;
}

// Remembers, per physical key, which key its press was delivered as, so that the release reaches
// the same one. A release with nothing remembered, as after ReleaseAll, goes through the current
// bindings; ApplyKey then reports no Up unless that key is held.
void Input::ApplyPhysicalKey(Key physical, bool down, uint8_t src) {
  const int i = Idx(physical);
  Key k = physical;
  if (down) {
    k = bindings_.Deliver(physical);
    delivered_[i] = k;
    lastPhysicalDown_ = physical;
  } else if (delivered_[i] != Key::None) {
    k = delivered_[i];  // let go of what it pressed, even if the bindings changed since
    delivered_[i] = Key::None;
  } else {
    k = bindings_.Deliver(physical);
  }
  ApplyKey(k, down, src);
}

// Keeps at most one entry per finger id. A Began phase is never overwritten within its own frame,
// so the game sees every touch start even if it moves or lifts straight away.
void Input::ApplyTouch(int id, TouchPhase phase, Vec2 pos) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
  if (phase == TouchPhase::Began) {
    if (it != touches_.end() && it->phase != TouchPhase::Ended) {
      it->position = pos;  // a second begin of a live finger is a move
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      return;
    }
    if (it != touches_.end()) {
      // touches_ and touchPrev_ are parallel arrays: an entry must be added to or removed from
      // both at the same index, or the deltas computed in BeginFrame would mix fingers.
      touchPrev_.erase(touchPrev_.begin() + (it - touches_.begin()));
      touches_.erase(it);
    }
    touches_.push_back({id, pos, {}, TouchPhase::Began});
    touchPrev_.push_back(pos);
    return;
  }
  if (it == touches_.end() || it->phase == TouchPhase::Ended) return;  // unknown finger
  it->position = pos;
  if (phase == TouchPhase::Ended) {
    if (it->phase == TouchPhase::Began) {
      it->phase = TouchPhase::Began;  // shown as Began now, Ended next frame
      endAfterBegin_.push_back(id);
    } else {
      it->phase = TouchPhase::Ended;
    }
  } else if (it->phase != TouchPhase::Began) {
    it->phase = TouchPhase::Moved;
  }
}

void Input::BeginFrame() {
  // Iterates over a copy, so a feeder may add or remove feeders, itself included, without
  // invalidating the loop. Feeders run before the queue is taken, so what they push belongs to
  // this frame.
  for (auto& f : std::vector<std::pair<int, std::function<void(Input&)>>>(feeders_)) f.second(*this);

  // Forget what belonged to the previous frame.
  keyDown_.fill(false);
  lastPhysicalDown_ = Key::None;
  padDown_.fill(false);
  keyUp_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  scroll_ = 0;
  text_.clear();
  // Touches that were shown as Ended go away; the rest start as Stationary, with their position
  // saved as the base for this frame's delta. A move applied below turns them into Moved.
  for (size_t i = 0; i < touches_.size();) {
    if (touches_[i].phase == TouchPhase::Ended) {
      touches_.erase(touches_.begin() + static_cast<long>(i));
      touchPrev_.erase(touchPrev_.begin() + static_cast<long>(i));
    } else {
      touchPrev_[i] = touches_[i].position;
      touches_[i].phase = TouchPhase::Stationary;
      ++i;
    }
  }
  // Must come after the loop above, which would otherwise drop these touches, or reset them to
  // Stationary, before the game had seen them end.
  std::vector<int> ending;
  ending.swap(endAfterBegin_);
  for (int id : ending)
    for (auto& t : touches_)
      if (t.fingerId == id) t.phase = TouchPhase::Ended;

  // Taking the queue by swap means events pushed while these are recorded and applied wait for the
  // next frame instead of changing the list being walked.
  std::vector<Event> q;
  q.swap(queue_);
  if (recorder)
    for (const Event& e : q) recorder(e);
  for (auto& e : q) {
    switch (e.kind) {
      case Event::KeyEv:
        ApplyPhysicalKey(static_cast<Key>(e.a), e.down, e.src);
        break;
      case Event::PadButton: {
        auto b = static_cast<GamepadButton>(e.a);
        if (e.down && !pad_[static_cast<size_t>(e.a)]) padDown_[static_cast<size_t>(e.a)] = true;
        pad_[static_cast<size_t>(e.a)] = e.down;
        auto gp = static_cast<uint8_t>(InputSource::Gamepad);
        if (b == GamepadButton::A) ApplyKey(Key::Space, e.down, gp);
        // B and Start both mean Escape: Escape is held while either is.
        if (b == GamepadButton::B || b == GamepadButton::Start) {
          // pad_ is already updated here. If B and Start are both down and B is released, any
          // stays true and Escape stays held.
          bool any = pad_[static_cast<int>(GamepadButton::B)] || pad_[static_cast<int>(GamepadButton::Start)];
          ApplyKey(Key::Escape, any, gp);
        }
        break;
      }
      case Event::Stick:
        stick_ = e.pos;
        break;
      case Event::MouseButton: {
        bool before = mouseHeld_[static_cast<size_t>(e.a)];
        mouseHeld_[static_cast<size_t>(e.a)] = e.down;
        if (!before && e.down) mouseDown_[static_cast<size_t>(e.a)] = true;
        if (before && !e.down) mouseUp_[static_cast<size_t>(e.a)] = true;
        // The touch uses the last pointer position applied, so a backend has to queue the move
        // before the button for the touch to begin at the right place.
        if (mouseAsTouch && e.a == 0 && before != e.down)
          ApplyTouch(0, e.down ? TouchPhase::Began : TouchPhase::Ended, mouse_);
        break;
      }
      case Event::MouseMove:
        mouse_ = e.pos;
        if (mouseAsTouch && mouseHeld_[0]) ApplyTouch(0, TouchPhase::Moved, mouse_);
        break;
      case Event::Scroll:
        scroll_ += e.pos.y;
        break;
      case Event::TouchEv:
        ApplyTouch(e.a, static_cast<TouchPhase>(e.src), e.pos);
        break;
      case Event::Text:
        text_ += e.text;
        break;
      case Event::ReleaseAll:
        // Index 0 is Key::None and is skipped. The mask 0xFF clears every source bit at once, so a
        // key held by several devices reports a single Up.
        for (int i = 1; i < kKeys; ++i)
          if (keyHeld_[static_cast<size_t>(i)]) ApplyKey(static_cast<Key>(i), false, 0xFF);
        delivered_.fill(Key::None);
        pad_.fill(false);
        stick_ = {};
        for (int b = 0; b < 3; ++b)
          if (mouseHeld_[static_cast<size_t>(b)]) {
            mouseHeld_[static_cast<size_t>(b)] = false;
            mouseUp_[static_cast<size_t>(b)] = true;
          }
        // Ending a touch changes its phase or notes its id but never adds or removes entries, so
        // iterating touches_ here is valid.
        for (auto& t : touches_) ApplyTouch(t.fingerId, TouchPhase::Ended, t.position);
        break;
    }
  }
  // Done once after all events, so several moves in one frame add up: from x = 10 to 14 and then
  // 20 gives a delta of 10.
  for (size_t i = 0; i < touches_.size(); ++i) touches_[i].deltaPosition = touches_[i].position - touchPrev_[i];
}

}  // namespace eng
