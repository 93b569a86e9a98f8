// The input file of key presses at frame numbers: read in frame order, a bad line named
// with nothing of the file kept, and the scripted backend driven frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/InputScript.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/player/PlayerControl.h"
#include "game/ui/SaveManager.h"
#include "tests/helpers/TempFolder.h"

namespace {

using laberinto::GameOptions;
using laberinto::InputScript;
using laberinto::StateDump;

// Feeds short texts of key presses to the parser and checks the events they give, the messages for
// bad lines and what a running engine sees of them. Parsing turns an event line into presses and
// releases, puts them in frame order and only then checks that they pair up. The last test hands
// the parsed events to the scripted backend before the first frame, then reads the keys after each
// frame. The tests share no state.
TEST(InputScript, ReadsKeysInFrameOrder) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(
      s.Parse("# walk right, then swap runes\r\n"
              "\n"
              "40 tap space      # a comment after an event\n"
              "  30 down Right\n"
              "36 up RIGHT\n"
              "50 hold Up 4\n",
              "keys.txt", &err))
      << err;
  struct Want {
    int64_t frame;
    eng::Key key;
    bool down;
    int line;
  };
  // A tap is down for one frame (40 to 41) and a hold for the number given (50 + 4 = 54); both of
  // their events carry the one line they came from.
  const Want want[] = {{30, eng::Key::Right, true, 4},  {36, eng::Key::Right, false, 5}, {40, eng::Key::Space, true, 3},
                       {41, eng::Key::Space, false, 3}, {50, eng::Key::Up, true, 6},     {54, eng::Key::Up, false, 6}};
  // Fatal on a mismatch, so the loop below can't index past the parsed events.
  ASSERT_EQ(s.events().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(s.events()[i].frame, want[i].frame) << i;
    EXPECT_EQ(s.events()[i].key, want[i].key) << i;
    EXPECT_EQ(s.events()[i].down, want[i].down) << i;
    EXPECT_EQ(s.events()[i].line, want[i].line) << i;
  }
  EXPECT_EQ(s.lastFrame(), 54);
}

TEST(InputScript, ABadLineIsNamedAndNothingOfTheFileIsKept) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"x down Right", "keys.txt:1: 'x' is not a frame number"},
      {"-3 down Right", "keys.txt:1: '-3' is not a frame number"},
      {"\n5 press Right", "keys.txt:2: unknown action 'press'"},
      {"5 down Rigth", "keys.txt:1: unknown key 'Rigth'"},
      {"5 down", "keys.txt:1: expected"},
      {"5 down Right now", "keys.txt:1: unexpected 'now' after the key"},
      {"5 hold Right", "keys.txt:1: hold needs the number of frames"},
      {"5 hold Right 0", "keys.txt:1: '0' is not a number of frames"},
      {"5 down Right\n9 down Right",
       "keys.txt:2: Right goes down at frame 9 but is already down since frame 5 (line 1)"},
      {"5 up Left", "keys.txt:1: Left comes up at frame 5 but is not down then"},
      // In frame order the release comes first, whatever the order of the lines.
      {"9 down A\n4 up A", "keys.txt:2: A comes up at frame 4"},
      {"5 hold Up 10\n8 tap Up", "keys.txt:2: Up goes down at frame 8"},
  };
  for (const auto& c : cases) {
    InputScript s;
    // Leaves two events, down at 1 and up at 2, for the failed parse below to preserve.
    ASSERT_TRUE(s.Parse("1 tap Space", "ok", nullptr));
    std::string err;
    EXPECT_FALSE(s.Parse(c.text, "keys.txt", &err)) << c.text;
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    EXPECT_EQ(s.events().size(), 2u) << "the earlier script stays whole";
  }
  InputScript s;
  std::string err;
  EXPECT_FALSE(s.LoadFile("/nonexistent/keys.txt", &err));
  EXPECT_NE(err.find("/nonexistent/keys.txt: the input file cannot be read"), std::string::npos) << err;
}

TEST(InputScript, DrivesTheScriptedBackendFrameByFrame) {
  eng::Engine e(1);
  eng::Input input;
  input.Attach(e);
  eng::ScriptedInput scripted(e, input);
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("0 down Left\n2 up Left\n3 tap Space\n", "k", &err)) << err;
  s.ApplyTo(scripted);
  std::vector<std::string> seen;
  for (int f = 0; f < 5; ++f) {
    e.Frame(1.0 / 30);
    seen.push_back(std::string(input.GetKey(eng::Key::Left) ? "L" : "-") +
                   (input.GetKeyDown(eng::Key::Space) ? "S" : "-"));
  }
  // Left is released on frame 2, so it reads as held on 0 and 1 only. Space shows on frame 3
  // alone, the frame it goes down.
  EXPECT_EQ(seen, (std::vector<std::string>{"L-", "L-", "--", "-S", "--"}));
}

}  // namespace
