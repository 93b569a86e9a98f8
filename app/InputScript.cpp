/*
 * Turns the text of a key script into a checked list of key events in frame order and schedules
 * them on the scripted backend. LoadFile reads the whole file and hands it to Parse, which works
 * in two passes: the first turns each line into one or two events, the second walks them by frame
 * and checks that each key's presses and releases alternate. The events are stored only when both
 * passes succeed, so a failed Parse leaves the earlier ones as they were.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/input/ScriptedInput.h"

namespace laberinto {

namespace {

// The whole word must be the number: from_chars stops at the first character it cannot use, so
// "12x" ends short and is refused, as is a value too large for int64_t. `out` is written only on
// success.
bool ReadNumber(const std::string& word, int64_t min, int64_t* out) {
  int64_t v = 0;
  auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size() || v < min) return false;
  *out = v;
  return true;
}

}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& sourceName, std::string* error) {
  std::vector<Event> parsed;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](int line, const std::string& why) {
    *error = sourceName + ":" + std::to_string(line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // getline cuts at '\n' only, so a line ended by CR LF still carries its '\r' here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    int64_t frame = 0;
    if (!ReadNumber(w[0], 0, &frame)) return fail(lineNo, "'" + w[0] + "' is not a frame number (0 or more)");
    if (w.size() < 3) return fail(lineNo, "expected '<frame> down|up|tap <Key>' or '<frame> hold <Key> <frames>'");
    const std::string& verb = w[1];
    eng::Key key = eng::KeyFromName(w[2]);
    if (verb != "down" && verb != "up" && verb != "tap" && verb != "hold")
      return fail(lineNo, "unknown action '" + verb + "' (down, up, tap or hold)");
    if (key == eng::Key::None)
      return fail(lineNo, "unknown key '" + w[2] + "' (Up, Down, Left, Right, Space, Escape, A..Z, ...)");
    // The frame number counts as a word: "5 tap Up" has 3, "5 hold Up 4" has 4. Once the short
    // hold is dealt with, a wrong size can only be too large, so w[expected] exists for the
    // message.
    size_t expected = verb == "hold" ? 4 : 3;
    if (w.size() != expected) {
      if (verb == "hold" && w.size() == 3)
        return fail(lineNo, "hold needs the number of frames: '<frame> hold <Key> <frames>'");
      return fail(lineNo, "unexpected '" + w[expected] + "' after the key");
    }
    if (verb == "down" || verb == "up") {
      parsed.push_back({frame, key, verb == "down", lineNo});
    } else {
      // A tap is a hold of length 1: "10 tap Space" goes down at 10 and up at 11, "10 hold Space
      // 5" up at 15.
      int64_t length = 1;
      if (verb == "hold" && !ReadNumber(w[3], 1, &length))
        return fail(lineNo, "'" + w[3] + "' is not a number of frames (1 or more)");
      parsed.push_back({frame, key, true, lineNo});
      parsed.push_back({frame + length, key, false, lineNo});
    }
  }
  // Stable, so events of one frame keep their written order: a hold ending at frame 15 and a later
  // line pressing the same key at 15 stay up, then down, and pass the check below.
  std::stable_sort(parsed.begin(), parsed.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  // In frame order every key alternates down, up, down, ...
  std::map<eng::Key, const Event*> held;
  // `held` points each key that is down to the event that pressed it, for the message's earlier
  // frame and line. A key still down at the end is accepted.
  for (const Event& e : parsed) {
    auto it = held.find(e.key);
    bool isDown = it != held.end();
    if (e.down && isDown)
      return fail(e.line, std::string(eng::KeyName(e.key)) + " goes down at frame " + std::to_string(e.frame) +
                              " but is already down since frame " + std::to_string(it->second->frame) + " (line " +
                              std::to_string(it->second->line) + ")");
    if (!e.down && !isDown)
      return fail(e.line, std::string(eng::KeyName(e.key)) + " comes up at frame " + std::to_string(e.frame) +
                              " but is not down then");
    if (e.down)
      held[e.key] = &e;
    else
      held.erase(it);
  }
  events_ = std::move(parsed);
  return true;
}

bool InputScript::LoadFile(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": the input file cannot be read";
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  if (f.bad()) {
    *error = path + ": reading the input file failed";
    return false;
  }
  return Parse(text.str(), path, error);
}

void InputScript::ApplyTo(eng::ScriptedInput& scripted) const {
  for (const Event& e : events_) scripted.Key(e.frame, e.key, e.down);
}

}  // namespace laberinto
