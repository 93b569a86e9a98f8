#pragma once
// The key presses of a black-box run: which keys go down and up at which frames, read
// from a small text file and handed to the engine's scripted input backend.
//
// One event a line; '#' starts a comment; blank lines are skipped. Frames count from 0
// (the first frame the game runs is frame 0); an event of frame N is seen by the game
// during frame N.
//   <frame> down <Key>          the key goes down
//   <frame> up <Key>            the key comes up
//   <frame> tap <Key>           down at <frame>, up at <frame> + 1
//   <frame> hold <Key> <n>      down at <frame>, up at <frame> + n (n >= 1)
// Keys by their English names, any case: Up, Down, Left, Right, Space, Escape, Return,
// A..Z, Num0..Num9, F1..F12, ... (engine/input/Key.h).
//
// The whole file is checked before anything runs: a malformed line, an unknown key,
// a key pressed while it is already down or released while it is up (in frame order)
// is an error "<file>:<line>: <reason>", and nothing of the file is used.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace eng {
class ScriptedInput;
}

namespace laberinto {

class InputScript {
 public:
  struct Event {
    int64_t frame = 0;
    eng::Key key = eng::Key::None;
    bool down = false;
    int line = 0;  // where it was written
  };

  bool Parse(const std::string& text, const std::string& sourceName, std::string* error);
  bool LoadFile(const std::string& path, std::string* error);

  // In frame order (events of one frame in the order they were written).
  const std::vector<Event>& events() const { return events_; }
  // The frame of the last event, -1 for an empty script.
  int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
  // Schedules every event on the scripted input backend.
  void ApplyTo(eng::ScriptedInput& scripted) const;

 private:
  std::vector<Event> events_;
};

}  // namespace laberinto
