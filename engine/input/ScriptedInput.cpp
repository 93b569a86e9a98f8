/*
 * Holds input actions sorted by frame and replays them through a feeder it registers with Input.
 * The helpers wrap their pushes in lambdas for At, and Feed runs every one that is due. The feeder
 * captures this, so the destructor must take it off again.
 */
#include "engine/input/ScriptedInput.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"

namespace eng {

ScriptedInput::ScriptedInput(Engine& engine, Input& input) : engine_(engine), input_(input) {
  feeder_ = input_.AddFeeder([this](Input& in) { Feed(in); });
}

ScriptedInput::~ScriptedInput() { input_.RemoveFeeder(feeder_); }

void ScriptedInput::Feed(Input& in) {
  int64_t frame = engine_.time.frameCount;
  // Events of frames already past (scheduled late) go in now rather than never.
  while (!events_.empty() && events_.begin()->first <= frame) {
    // Moved out and erased before the call, so the action may itself schedule more with At; one
    // due by this frame still runs in this loop.
    auto fn = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    fn(in);
  }
}

size_t ScriptedInput::pending() const { return events_.size(); }

// A multimap keeps equal keys in insertion order, so events of one frame run in the order they
// were scheduled.
void ScriptedInput::At(int64_t frame, std::function<void(Input&)> action) { events_.emplace(frame, std::move(action)); }
void ScriptedInput::Key(int64_t frame, eng::Key k, bool down) {
  At(frame, [k, down](Input& in) { in.PushKey(k, down, InputSource::Script); });
}
void ScriptedInput::Tap(int64_t frame, eng::Key k) {
  Key(frame, k, true);
  // At the largest frame number, frame + 1 would overflow, so the key gets no release.
  if (frame < std::numeric_limits<int64_t>::max()) Key(frame + 1, k, false);
}
void ScriptedInput::PointerDown(int64_t frame, Vec2 p) {
  At(frame, [p](Input& in) {
    in.PushMouseMove(p);
    in.PushMouseButton(0, true);
  });
}
void ScriptedInput::PointerUp(int64_t frame, Vec2 p) {
  At(frame, [p](Input& in) {
    in.PushMouseMove(p);
    in.PushMouseButton(0, false);
  });
}
void ScriptedInput::PointerMove(int64_t frame, Vec2 p) {
  At(frame, [p](Input& in) { in.PushMouseMove(p); });
}
void ScriptedInput::Touch(int64_t frame, int id, TouchPhase phase, Vec2 p) {
  At(frame, [id, phase, p](Input& in) { in.PushTouch(id, phase, p); });
}
void ScriptedInput::Text(int64_t frame, std::string utf8) {
  At(frame, [t = std::move(utf8)](Input& in) { in.PushText(t); });
}

bool ScriptedInput::Parse(const std::string& text, const std::string& sourceName, std::string* error) {
  InputScript script;
  if (!script.Parse(text, sourceName, error)) return false;
  script.ApplyTo(*this);
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
  InputScript script;
  if (!script.LoadFile(path, error)) return false;
  script.ApplyTo(*this);
  return true;
}

}  // namespace eng
