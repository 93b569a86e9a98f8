/*
 * Parses input scripts into a list of events sorted by frame, and schedules that list on a
 * ScriptedInput. Parse works in three passes: it reads each line into a local list, sorts that by
 * frame, then checks that every key alternates between down and up. Only when all of this succeeds
 * does the list replace events_, so a failed Parse or LoadFile leaves the earlier script as it
 * was. ApplyTo reads the stored events without changing them.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/OutsideText.h"
#include "engine/input/ScriptedInput.h"

namespace eng {

namespace {

// The whole word has to be a number: "12x" stops at the x and fails, as do "+5" and values too
// large for 64 bits. On failure *out keeps its old value, which lets callers preset a default.
bool ReadFrames(const std::string& word, int64_t min, int64_t* out) {
  int64_t v = 0;
  auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size() || v < min) return false;
  *out = v;
  return true;
}

// The isfinite test is needed because from_chars accepts "inf" and "nan" as floats.
bool ReadCoordinate(const std::string& word, float* out) {
  float v = 0;
  auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ReadUpDown(const std::string& w, bool* down) {
  if (w != "down" && w != "up") return false;
  *down = w == "down";
  return true;
}

// The names are indexed by the enum's value, so they must stay in GamepadButton's order and grow
// with it. Case matters here, unlike for key names.
bool ReadPadButton(const std::string& w, GamepadButton* b) {
  static const char* names[] = {"A", "B", "X", "Y", "Start", "Back", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
    if (w == names[i]) {
      *b = static_cast<GamepadButton>(i);
      return true;
    }
  return false;
}

const char* const kForms =
    "expected '<frame> down|up|tap <Key>', '<frame> hold <Key> <frames>', '<frame> type <text>', "
    "'<frame> pointer|touch|pad|stick ...'";

}  // namespace

// Stops at the first error and returns false, with the reason in *error when error is not null. An
// empty text, or one with only comments, succeeds and gives an empty script.
bool InputScript::Parse(const std::string& source, const std::string& sourceName, std::string* error) {
  std::string text = source;
  DropByteOrderMark(text);
  std::vector<Event> parsed;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](int line, const std::string& why) {
    if (error) *error = sourceName + ":" + std::to_string(line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // getline leaves the carriage return of Windows line endings; it would otherwise become part
    // of typed text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Typed text keeps the whole rest of its line; every other line ends at a '#'.
    std::string body = raw;
    if (size_t hash = body.find('#'); hash != std::string::npos) body.erase(hash);
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    Event e;
    e.line = lineNo;
    if (!ReadFrames(w[0], 0, &e.frame)) return fail(lineNo, Quoted(w[0]) + " is not a frame number (0 or more)");
    if (w.size() < 2) return fail(lineNo, kForms);
    const std::string& verb = w[1];
    // The argument is the number of words the form allows, which is also the index of the first
    // surplus one: for "3 tap A B" it is 3, so "B" is quoted. Call it only when there are more
    // words than that.
    auto extra = [&](size_t expected) {
      return fail(lineNo, "unexpected " + Quoted(w[expected]) + " at the end of the line");
    };

    if (verb == "type") {
      // "<frame> type " then the text, from the raw line: everything after one space.
      std::istringstream at(raw);
      std::string skip;
      // Skips the frame and the verb, leaving the stream right behind "type". Only one separator
      // is removed after that, so further leading spaces are kept: two spaces before "hi" type "
      // hi".
      at >> skip >> skip;
      std::string rest;
      std::getline(at, rest);
      if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.erase(0, 1);
      if (rest.empty()) return fail(lineNo, "type needs the text to type: '<frame> type <text>'");
      e.kind = Kind::Text;
      e.text = rest;
      parsed.push_back(e);
    } else if (verb == "down" || verb == "up" || verb == "tap" || verb == "hold") {
      if (w.size() < 3) return fail(lineNo, "expected '<frame> down|up|tap <Key>' or '<frame> hold <Key> <frames>'");
      e.key = KeyFromName(w[2]);
      if (e.key == Key::None)
        return fail(lineNo, "unknown key " + Quoted(w[2]) + " (Up, Down, Left, Right, Space, Escape, A..Z, ...)");
      // Word counts include the frame and the verb: "10 hold A 5" has four, "10 tap A" three.
      size_t expected = verb == "hold" ? 4 : 3;
      if (w.size() < expected) return fail(lineNo, "hold needs the number of frames: '<frame> hold <Key> <frames>'");
      if (w.size() > expected) return extra(expected);
      if (verb == "down" || verb == "up") {
        e.down = verb == "down";
        parsed.push_back(e);
      } else {
        int64_t length = 1;
        if (verb == "hold" && !ReadFrames(w[3], 1, &length))
          return fail(lineNo, Quoted(w[3]) + " is not a number of frames (1 or more)");
        // Written as a subtraction because e.frame + length could overflow. The frame is never
        // negative, so the right side stays in range. A tap on kLastFrame itself fails here, since
        // 1 > 0.
        if (length > kLastFrame - e.frame)
          return fail(lineNo, "the key would come up after the last frame number there is (" +
                                  std::to_string(kLastFrame) + ")");
        // One line becomes two events that share a line number for later messages: "10 hold A 5"
        // stores a down at 10 and an up at 15.
        e.down = true;
        parsed.push_back(e);
        e.down = false;
        e.frame += length;
        parsed.push_back(e);
      }
    } else if (verb == "pointer") {
      // The word count is tested first, so the short-circuit keeps w[3] and w[4] from being read
      // on a short line.
      if (w.size() < 5 || !ReadCoordinate(w[3], &e.point.x) || !ReadCoordinate(w[4], &e.point.y))
        return fail(lineNo, "expected '<frame> pointer down|up|move <x> <y>'");
      if (w[2] == "down")
        e.kind = Kind::PointerDown;
      else if (w[2] == "up")
        e.kind = Kind::PointerUp;
      else if (w[2] == "move")
        e.kind = Kind::PointerMove;
      else
        return fail(lineNo, "expected down, up or move after pointer, not " + Quoted(w[2]));
      if (w.size() > 5) return extra(5);
      parsed.push_back(e);
    } else if (verb == "touch") {
      int64_t id = 0;
      // ReadFrames serves for the id too, as it accepts whole numbers from 0 up. The limit of 1000
      // also makes the narrowing to int below lossless.
      if (w.size() < 6 || !ReadFrames(w[2], 0, &id) || id > 1000 || !ReadCoordinate(w[4], &e.point.x) ||
          !ReadCoordinate(w[5], &e.point.y))
        return fail(lineNo, "expected '<frame> touch <id 0..1000> began|moved|ended <x> <y>'");
      e.kind = Kind::Touch;
      e.touchId = static_cast<int>(id);
      if (w[3] == "began")
        e.phase = TouchPhase::Began;
      else if (w[3] == "moved")
        e.phase = TouchPhase::Moved;
      else if (w[3] == "ended")
        e.phase = TouchPhase::Ended;
      else
        return fail(lineNo, "expected began, moved or ended after the touch id, not " + Quoted(w[3]));
      if (w.size() > 6) return extra(6);
      parsed.push_back(e);
    } else if (verb == "pad") {
      if (w.size() < 4 || !ReadPadButton(w[2], &e.button) || !ReadUpDown(w[3], &e.down))
        return fail(lineNo, "expected '<frame> pad A|B|X|Y|Start|Back|DpadUp|DpadDown|DpadLeft|DpadRight down|up'");
      if (w.size() > 4) return extra(4);
      e.kind = Kind::Pad;
      parsed.push_back(e);
    } else if (verb == "stick") {
      if (w.size() < 4 || !ReadCoordinate(w[2], &e.point.x) || !ReadCoordinate(w[3], &e.point.y))
        return fail(lineNo, "expected '<frame> stick <x> <y>'");
      if (w.size() > 4) return extra(4);
      e.kind = Kind::Stick;
      parsed.push_back(e);
    } else {
      return fail(lineNo,
                  "unknown action " + Quoted(verb) + " (down, up, tap, hold, type, pointer, touch, pad, stick)");
    }
  }
  // Stability keeps the written order within a frame, and the check below depends on it. "5 tap A"
  // followed by "6 down A" puts the up before the down at frame 6 and passes; with the lines
  // swapped, A goes down at 6 while still held since 5, which is an error.
  std::stable_sort(parsed.begin(), parsed.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  // In frame order every key alternates down, up, down, ...
  std::map<Key, const Event*> held;
  // The map holds the keys that are down, each pointing at the event that pressed it so the
  // message can name its frame and line. The pointers stay valid because parsed does not change
  // during the loop. A key still down at the end is accepted.
  for (const Event& e : parsed) {
    if (e.kind != Kind::Key) continue;
    auto it = held.find(e.key);
    bool isDown = it != held.end();
    if (e.down && isDown)
      return fail(e.line, std::string(KeyName(e.key)) + " goes down at frame " + std::to_string(e.frame) +
                              " but is already down since frame " + std::to_string(it->second->frame) + " (line " +
                              std::to_string(it->second->line) + ")");
    if (!e.down && !isDown)
      return fail(e.line, std::string(KeyName(e.key)) + " comes up at frame " + std::to_string(e.frame) +
                              " but is not down then");
    if (e.down)
      held[e.key] = &e;
    else
      held.erase(it);
  }
  events_ = std::move(parsed);
  return true;
}

// The path doubles as the source name in parse errors. If reading fails, the parser is not run.
bool InputScript::LoadFile(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadOutsideFile(path, "the input file", &text, error)) return false;
  return Parse(text, path, error);
}

// Events go over in list order, which keeps the written order within a frame.
void InputScript::ApplyTo(ScriptedInput& scripted) const {
  for (const Event& e : events_) {
    switch (e.kind) {
      case Kind::Key:
        scripted.Key(e.frame, e.key, e.down);
        break;
      case Kind::Text:
        scripted.Text(e.frame, e.text);
        break;
      case Kind::PointerDown:
        scripted.PointerDown(e.frame, e.point);
        break;
      case Kind::PointerUp:
        scripted.PointerUp(e.frame, e.point);
        break;
      case Kind::PointerMove:
        scripted.PointerMove(e.frame, e.point);
        break;
      case Kind::Touch:
        scripted.Touch(e.frame, e.touchId, e.phase, e.point);
        break;
      case Kind::Pad:
        // Pad and stick events are scheduled as callbacks that push straight into the Input. They
        // capture copies of the values, so they do not depend on this script's event list staying
        // alive.
        scripted.At(e.frame, [b = e.button, d = e.down](Input& in) { in.PushGamepadButton(b, d); });
        break;
      case Kind::Stick:
        scripted.At(e.frame, [p = e.point](Input& in) { in.PushGamepadStick(p.x, p.y); });
        break;
    }
  }
}

}  // namespace eng
