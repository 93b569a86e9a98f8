#include "engine/input/ScriptedInput.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"

namespace eng {

ScriptedInput::ScriptedInput(Engine& engine, Input& input) : engine_(engine), input_(input) {
  feeder_ = input_.AddFeeder([this](Input& in) { Feed(in); });
}

ScriptedInput::~ScriptedInput() { input_.RemoveFeeder(feeder_); }

void ScriptedInput::Feed(Input& in) {
  int64_t frame = engine_.time.frameCount;
  // Events of frames already past (scheduled late) go in now rather than never.
  while (!events_.empty() && events_.begin()->first <= frame) {
    auto fn = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    fn(in);
  }
}

size_t ScriptedInput::pending() const { return events_.size(); }

void ScriptedInput::At(int64_t frame, std::function<void(Input&)> action) { events_.emplace(frame, std::move(action)); }
void ScriptedInput::Key(int64_t frame, eng::Key k, bool down) {
  At(frame, [k, down](Input& in) { in.PushKey(k, down, InputSource::Script); });
}
void ScriptedInput::Tap(int64_t frame, eng::Key k) {
  Key(frame, k, true);
  Key(frame + 1, k, false);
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

namespace {
bool ParseUpDown(const std::string& w, bool* down) {
  if (w == "down") {
    *down = true;
    return true;
  }
  if (w == "up") {
    *down = false;
    return true;
  }
  return false;
}
bool ParsePadButton(const std::string& w, GamepadButton* b) {
  static const char* names[] = {"A", "B", "X", "Y", "Start", "Back", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
    if (w == names[i]) {
      *b = static_cast<GamepadButton>(i);
      return true;
    }
  return false;
}
}  // namespace

bool ScriptedInput::Parse(const std::string& text, const std::string& sourceName, std::string* error) {
  std::multimap<int64_t, std::function<void(Input&)>> parsed;
  std::swap(parsed, events_);  // parse into events_, restore on failure
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = sourceName + ":" + std::to_string(lineNo) + ": " + why;
    std::swap(parsed, events_);
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    std::string body = line.substr(0, hash);
    std::istringstream in(body);
    std::string frameWord, kind;
    if (!(in >> frameWord)) continue;
    int64_t frame = 0;
    try {
      size_t used = 0;
      frame = std::stoll(frameWord, &used);
      if (used != frameWord.size() || frame < 0) return fail("bad frame number \"" + frameWord + "\"");
    } catch (...) {
      return fail("bad frame number \"" + frameWord + "\"");
    }
    if (!(in >> kind)) return fail("missing event after the frame number");
    std::string a, b;
    float x = 0, y = 0;
    if (kind == "key" || kind == "tap") {
      if (!(in >> a)) return fail("missing key name");
      eng::Key k = KeyFromName(a);
      if (k == eng::Key::None) return fail("unknown key \"" + a + "\"");
      if (kind == "tap") {
        Tap(frame, k);
      } else {
        bool down;
        if (!(in >> b) || !ParseUpDown(b, &down)) return fail("expected down or up after the key");
        Key(frame, k, down);
      }
    } else if (kind == "pointer") {
      if (!(in >> a) || !(in >> x >> y)) return fail("expected: pointer down|up|move X Y");
      if (a == "down")
        PointerDown(frame, {x, y});
      else if (a == "up")
        PointerUp(frame, {x, y});
      else if (a == "move")
        PointerMove(frame, {x, y});
      else
        return fail("expected down, up or move after pointer");
    } else if (kind == "touch") {
      int id = 0;
      if (!(in >> id >> a >> x >> y)) return fail("expected: touch ID began|moved|ended X Y");
      TouchPhase ph;
      if (a == "began")
        ph = TouchPhase::Began;
      else if (a == "moved")
        ph = TouchPhase::Moved;
      else if (a == "ended")
        ph = TouchPhase::Ended;
      else
        return fail("expected began, moved or ended after the touch id");
      Touch(frame, id, ph, {x, y});
    } else if (kind == "text") {
      std::string rest;
      std::getline(in, rest);
      if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
      Text(frame, rest);
    } else if (kind == "pad") {
      GamepadButton pb;
      bool down;
      if (!(in >> a >> b) || !ParsePadButton(a, &pb) || !ParseUpDown(b, &down))
        return fail("expected: pad BUTTON down|up");
      At(frame, [pb, down](Input& i) { i.PushGamepadButton(pb, down); });
    } else if (kind == "stick") {
      if (!(in >> x >> y)) return fail("expected: stick X Y");
      At(frame, [x, y](Input& i) { i.PushGamepadStick(x, y); });
    } else {
      return fail("unknown event \"" + kind + "\"");
    }
    if (kind != "text") {
      std::string extra;
      if (in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
    }
  }
  // Keep what was scheduled before, plus the new events.
  for (auto& e : parsed) events_.emplace(e.first, std::move(e.second));
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = path + ": cannot open the input script";
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), path, error);
}

}  // namespace eng
