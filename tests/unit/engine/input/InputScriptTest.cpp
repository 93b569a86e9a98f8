// Input at frame numbers, the one grammar of input files and test scripts: read in
// frame order, every kind of event delivered in its frame, a bad line named (quoted
// safely) with nothing of the text kept, and files that are no input file refused.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/OutsideText.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "tests/helpers/TempFolder.h"

namespace {

using eng::InputScript;
using eng::Key;

// Checks the path from script text to game input. Parse turns lines into key events sorted by
// frame, each remembering its source line for messages; LoadFile does the same from disk after
// refusing what it cannot take. ScriptedInput then feeds the events to Input as the engine's
// frames pass. A parse that fails leaves the earlier script as it was. This first test covers the
// tolerant side: a byte order mark, CRLF endings, blank lines, comments, indentation and key names
// in any letter case.
TEST(InputScript, ReadsKeysInFrameOrder) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(
      s.Parse("\xEF\xBB\xBF# walk right, then swap runes\r\n"
              "\n"
              "40 tap space      # a comment after an event\n"
              "  30 down Right\n"
              "36 up RIGHT\n"
              "50 hold Up 4\n",
              "keys.txt", &err))
      << err;
  struct Want {
    int64_t frame;
    Key key;
    bool down;
    int line;
  };
  const Want want[] = {{30, Key::Right, true, 4},  {36, Key::Right, false, 5}, {40, Key::Space, true, 3},
                       {41, Key::Space, false, 3}, {50, Key::Up, true, 6},     {54, Key::Up, false, 6}};
  ASSERT_EQ(s.events().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(s.events()[i].frame, want[i].frame) << i;
    EXPECT_EQ(s.events()[i].key, want[i].key) << i;
    EXPECT_EQ(s.events()[i].down, want[i].down) << i;
    EXPECT_EQ(s.events()[i].line, want[i].line) << i;
  }
  // The last frame includes releases the script implies: 54, not the 50 that is written.
  EXPECT_EQ(s.lastFrame(), 54);
}

TEST(InputScript, ABadLineIsNamedAndNothingOfTheFileIsKept) {
  // The largest frame number. A tap there would need its release at one more, and a hold of this
  // length from frame 1 overflows too, so both must be refused before the sum is made.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // The message is looked for inside the error, so a case may give just its beginning; the file
  // name and line number are part of what is checked.
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"x down Right", "keys.txt:1: 'x' is not a frame number"},
      {"-3 down Right", "keys.txt:1: '-3' is not a frame number"},
      {"99999999999999999999 down Right", "keys.txt:1: '99999999999999999999' is not a frame number"},
      {"\n5 press Right", "keys.txt:2: unknown action 'press'"},
      {"5 down Rigth", "keys.txt:1: unknown key 'Rigth'"},
      {"5 down", "keys.txt:1: expected"},
      {"5", "keys.txt:1: expected"},
      {"5 down Right now", "keys.txt:1: unexpected 'now' at the end of the line"},
      {"5 hold Right", "keys.txt:1: hold needs the number of frames"},
      {"5 hold Right 0", "keys.txt:1: '0' is not a number of frames"},
      {"5 type", "keys.txt:1: type needs the text"},
      {"5 pointer click 1 2", "keys.txt:1: expected down, up or move after pointer"},
      {"5 pointer down 1", "keys.txt:1: expected '<frame> pointer"},
      {"5 pointer down 1 nan", "keys.txt:1: expected '<frame> pointer"},
      {"5 touch 1 began 5", "keys.txt:1: expected '<frame> touch"},
      {"5 touch 1 lifted 5 6", "keys.txt:1: expected began, moved or ended"},
      {"5 pad Z down", "keys.txt:1: expected '<frame> pad"},
      {"5 stick 1", "keys.txt:1: expected '<frame> stick"},
      {"5 down Right\n9 down Right",
       "keys.txt:2: Right goes down at frame 9 but is already down since frame 5 (line 1)"},
      {"5 up Left", "keys.txt:1: Left comes up at frame 5 but is not down then"},
      // In frame order the release comes first, whatever the order of the lines.
      {"9 down A\n4 up A", "keys.txt:2: A comes up at frame 4"},
      {"5 hold Up 10\n8 tap Up", "keys.txt:2: Up goes down at frame 8"},
      // The release of a tap or a hold must have a frame to fall on.
      {std::to_string(kMax) + " tap A", "keys.txt:1: the key would come up after the last frame number"},
      {"1 hold A " + std::to_string(kMax), "keys.txt:1: the key would come up after the last frame number"},
      // Control bytes and invisible marks are shown escaped, and long words cut short.
      {"5 down \x1b"
       "[2J",
       "keys.txt:1: unknown key '\\x1b[2J'"},
      {"1\xE2\x80\x8B"
       "0 down A",
       "keys.txt:1: '1\\u{200b}0' is not a frame number"},
      {"5 " + std::string(300, 'q'), "keys.txt:1: unknown action '" + std::string(40, 'q') + "'..."},
  };
  for (const auto& c : cases) {
    InputScript s;
    // Fills the script with a tap, which is two events, so the check after the failed parse can
    // tell an untouched script from an emptied or mixed one. It also shows that the error pointer
    // may be null.
    ASSERT_TRUE(s.Parse("1 tap Space", "ok", nullptr));
    std::string err;
    EXPECT_FALSE(s.Parse(c.text, "keys.txt", &err)) << c.text;
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    EXPECT_EQ(s.events().size(), 2u) << "the earlier script stays whole";
  }
}

TEST(InputScript, OnlyAReadableFileOfReasonableSizeIsRead) {
  TempFolder dir;
  {
    // One byte over the limit. The stream is a temporary, closed at the end of the statement, so
    // the whole file is on disk before it is loaded.
    std::ofstream(dir / "big.txt") << std::string(eng::kMaxOutsideFileBytes + 1, '\n');
    std::ofstream(dir / "keys.txt") << "\xEF\xBB\xBF"
                                       "10 tap Space\n";
  }
  struct Case {
    std::string path;
    std::string message;  // empty: read
  };
  // Covers a missing path, a folder, a file just too large and a device that never ends, where the
  // limit has to stop the reading itself. The last case starts with a byte order mark and must
  // load.
  const Case cases[] = {
      {"/nonexistent/keys.txt", "/nonexistent/keys.txt: the input file cannot be read"},
      {dir.path(), dir.path() + ": the input file cannot be read: it is a folder"},
      {dir / "big.txt", dir / "big.txt: the input file is larger than 16 MiB"},
      {"/dev/zero", "/dev/zero: the input file is larger than 16 MiB"},
      {dir / "keys.txt", ""},
  };
  for (const auto& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_EQ(s.LoadFile(c.path, &err), c.message.empty()) << c.path;
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    if (c.message.empty()) {
      // The tap at frame 10 comes up at 11.
      EXPECT_EQ(s.lastFrame(), 11);
    }
  }
}

TEST(InputScript, EveryKindOfEventArrivesInItsFrame) {
  eng::Engine e(1);
  eng::Input input;
  // Input is attached to the engine before the script is set to feed it.
  input.Attach(e);
  eng::ScriptedInput scripted(e, input);
  std::string err;
  ASSERT_TRUE(
      scripted.Parse("# a walk\n"
                     "0 down Left\n"
                     "2 up Left\n"
                     "3 tap Space   # jump\n"
                     "4 pointer down 100 200\n"
                     "5 type Asterion  # ñandú\n"
                     "6 touch 3 began 5 6\n"
                     "7 pad A down\n"
                     "8 stick 0.5 -1\n",
                     "walk.txt", &err))
      << err;
  std::vector<std::string> seen;
  // The first pass is frame 0, so the index in seen is the frame number in the script.
  for (int f = 0; f < 10; ++f) {
    e.Frame(1.0 / 30);
    // Each kind of event adds its own mark, so one string shows all that a frame delivered. Left
    // is read as held and shows in frames 0 and 1, until its release at 2. Space, the pointer and
    // the touch are read at their start, so each press shows in a single frame even though the pad
    // button is never released.
    std::string s = input.GetKey(Key::Left) ? "L" : "";
    if (input.GetKeyDown(Key::Space)) s += "S";
    if (input.GetMouseButtonDown(0)) s += "P" + std::to_string(int(input.pointer().x));
    s += input.inputString();
    if (input.touchCount() && input.GetTouch(0).phase == eng::TouchPhase::Began) s += "T";
    // The stick keeps its last value until another event changes it, so H appears in frame 8 and
    // again in frame 9.
    if (input.GetAxisRaw("Horizontal") > 0) s += "H";
    seen.push_back(s);
  }
  // Typed text is the whole rest of its line, '#' and all; the pad's A acts as Space.
  EXPECT_EQ(seen, (std::vector<std::string>{"L", "L", "", "S", "P100", "Asterion  # ñandú", "T", "S", "H", "H"}));
  // Nothing is left waiting once the last event has been delivered.
  EXPECT_EQ(scripted.pending(), 0u);
}

}  // namespace
