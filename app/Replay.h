#pragma once
// A recorded replay: every input event a windowed run applied, every change of its
// window's focus and every frame's length and screen, so a run a player made can be
// played again, in a window or headless, to the same state
// (`--record FILE` in a window, `--replay FILE`). Text, one line each:
//   laberinto replay 1
//   seed <n>
//   room <NAME or ->
//   platform <linux|android|iphone>   the options that change a run's course, as the
//   lang <CODE or language name>      recorded run had them (a recording made before
//   ads <none|local>                  they were kept has none of these lines)
//   F <dt> <width> <height> <dpi> <fullscreen 0|1>     a frame, before its events
//   E <kind> <a> <down 0|1> <source> <x> <y> <text>     an input event of that frame
//   A <1|0>    the window gained or lost the focus (the game pauses a run that loses
//              it), before the next frame
// Numbers of time and place are exact (C hexadecimal floats); text is hexadecimal
// bytes, or "-" for none.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace laberinto {

struct ReplayFrame {
  double dt = 0;
  eng::Screen screen;
  std::vector<eng::Input::Event> events;
  std::vector<bool> focus;  // focus gained (true) or lost, told before the frame runs
};

struct Replay {
  uint64_t seed = 0;
  std::string room;  // empty: the run started at the menus
  // The options of the run's course by name ("platform", "lang", "ads"); one an older
  // recording lacks was not recorded.
  std::map<std::string, std::string> options;
  std::vector<ReplayFrame> frames;

  // Reads a recording; false with "<file>:<line>: <what is wrong>" in `error`.
  bool Load(const std::string& path, std::string* error);
};

// Fills the options of a run's course the command line left out (`given`, by name;
// one missing was not given) with a recording's. False, with "<file>: recorded with
// --NAME V, replayed with --NAME W" in `error`, when the command line gave another value.
bool TakeRecordedOptions(const std::map<std::string, std::string>& recorded, const std::string& file,
                         std::map<std::string, std::string>* given, std::string* error);

class ReplayRecorder {
 public:
  ~ReplayRecorder();
  bool Open(const std::string& path, uint64_t seed, const std::string& room,
            const std::map<std::string, std::string>& options, std::string* error);
  void Frame(double dt, const eng::Screen& screen);
  void Event(const eng::Input::Event& e);
  void Focus(bool gained);
  // Finishes the file; false (with a log line) if any of it could not be written.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
};

}  // namespace laberinto
