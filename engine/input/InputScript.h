#pragma once
// Input at frame numbers, written as text: the one grammar of the game's input files
// (--input FILE) and of the tests' scripts. Parsed and checked as a whole, then handed
// to the scripted input backend (ScriptedInput), which delivers each event just before
// its frame begins.
//
// One event a line; '#' starts a comment; blank lines are skipped; a UTF-8 byte-order
// mark at the start is ignored. Frames count from 0 (the first frame the game runs is
// frame 0); an event of frame N is seen by the game during frame N.
//   <frame> down <Key>                      the key goes down
//   <frame> up <Key>                        the key comes up
//   <frame> tap <Key>                       down at <frame>, up at <frame> + 1
//   <frame> hold <Key> <n>                  down at <frame>, up at <frame> + n (n >= 1)
//   <frame> type <text>                     typed text, UTF-8: the rest of the line after
//                                           one space, '#' included (no comment here)
//   <frame> pointer down|up|move <x> <y>    primary button, screen pixels (bottom-left origin)
//   <frame> touch <id> began|moved|ended <x> <y>
//   <frame> pad A|B|X|Y|Start|Back|DpadUp|DpadDown|DpadLeft|DpadRight down|up
//   <frame> stick <x> <y>                   the gamepad's stick, -1..1 each
// Keys by their English names, any case: Up, Down, Left, Right, Space, Escape, Return,
// A..Z, Num0..Num9, F1..F12, ... (Key.h).
//
// The whole text is checked before anything is used: a malformed line, an unknown key,
// a key pressed while it is already down or released while it is up (in frame order,
// whatever the order of the lines), or an event after the last frame number there is,
// is an error "<source>:<line>: <reason>" and nothing of the text is kept.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace eng {

class ScriptedInput;

class InputScript {
 public:
  // The last frame an event may fall on.
  static constexpr int64_t kLastFrame = std::numeric_limits<int64_t>::max();

  enum class Kind { Key, Text, PointerDown, PointerUp, PointerMove, Touch, Pad, Stick };
  struct Event {
    int64_t frame = 0;
    Kind kind = Kind::Key;
    eng::Key key = eng::Key::None;  // Key
    bool down = false;              // Key, Pad
    std::string text;               // Text
    Vec2 point;                     // pointer, Touch, Stick
    int touchId = 0;                // Touch
    TouchPhase phase = TouchPhase::Began;
    GamepadButton button = GamepadButton::A;  // Pad
    int line = 0;                             // where it was written
  };

  bool Parse(const std::string& text, const std::string& sourceName, std::string* error);
  // Reads and parses a file (at most kMaxOutsideFileBytes; a folder is an error).
  bool LoadFile(const std::string& path, std::string* error);

  // In frame order (events of one frame in the order they were written).
  const std::vector<Event>& events() const { return events_; }
  // The frame of the last event, -1 for an empty script.
  int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
  // Schedules every event on the scripted input backend.
  void ApplyTo(ScriptedInput& scripted) const;

 private:
  std::vector<Event> events_;
};

}  // namespace eng
