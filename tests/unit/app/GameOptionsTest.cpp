// The game's command line: the black-box run's options, the engine's, and a message naming
// the argument that is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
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
using laberinto::StateDump;
// Feeds argument lists straight to the parser and checks three things: the values that land in the
// options, the message that comes back for a bad list, and the text of the help. No engine, window
// or scene is started, so the files named in the arguments are just strings here. Successful
// parses use ASSERT, because the field checks after them would mean nothing on a failed one. Error
// texts are compared by fragment, which leaves the rest of the wording free to change.
TEST(GameOptions, ReadsTheBlackBoxRunAndTheEngineOptions) {
  GameOptions o;
  std::string err;
  ASSERT_TRUE(o.Parse(
      {"--headless", "--frames", "300", "--input", "keys.txt", "--seed", "7", "--dump-state", "out.json", "--room",
       "Pasillo_1_2", "--audio-out", "mix.wav", "--data-dir", "/tmp/x", "--lang", "fr", "--platform", "android"},
      &err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.inputFile, "keys.txt");
  EXPECT_EQ(o.dumpState, "out.json");
  EXPECT_EQ(o.room, "Pasillo_1_2");
  EXPECT_EQ(o.audioOut, "mix.wav");
  // The seed is optional, so its presence is asserted before it is dereferenced; a plain EXPECT
  // would carry on and read an empty value.
  ASSERT_TRUE(o.services.seed.has_value());
  EXPECT_EQ(*o.services.seed, 7u);
  EXPECT_EQ(o.services.dataDir, "/tmp/x");
  EXPECT_EQ(o.services.lang, "fr");
  EXPECT_EQ(o.services.platform, eng::RuntimePlatform::Android);

  GameOptions w;
  // The screenshot option consumes two words, and the flag after them must still be read as an
  // option of its own.
  ASSERT_TRUE(w.Parse({"--fullscreen", "--screenshot-at", "12", "shot.png", "--windowed"}, &err)) << err;
  EXPECT_FALSE(w.fullscreen);  // the later flag wins
  EXPECT_EQ(w.screenshotFrame, 12);
  EXPECT_EQ(w.screenshotPath, "shot.png");
  EXPECT_EQ(w.room, "");  // no --room: the game starts at its menus
  // The same two flags in the opposite order, so that neither of them wins by a fixed priority.
  ASSERT_TRUE(w.Parse({"--windowed", "--fullscreen"}, &err));
  EXPECT_TRUE(w.fullscreen);

  // The desktop window's pacing for this run; without --vsync the saved choice holds.
  GameOptions v;
  ASSERT_TRUE(v.Parse({"--vsync", "off", "--fps-cap", "120"}, &err)) << err;
  ASSERT_TRUE(v.vsync.has_value());
  EXPECT_FALSE(*v.vsync);
  EXPECT_EQ(v.fpsCap, 120);
  // The same object is parsed again on purpose: an empty list must bring the vsync choice and the
  // frame cap back to their defaults, not keep the off and 120 read just before.
  ASSERT_TRUE(v.Parse({}, &err)) << err;
  EXPECT_FALSE(v.vsync.has_value());
  EXPECT_EQ(v.fpsCap, 0);

  // A headless capture without --frames runs as long as the capture does.
  GameOptions g;
  // The count of 30 spans frames of the run, not pictures kept: starting at 11, the last one is 11
  // + 30 - 1 = 40, which is the run length expected below. The step of 2 does not stretch it;
  // thirty pictures two frames apart would have reached frame 69.
  ASSERT_TRUE(g.Parse({"--headless", "--record-gif", "30", "clip.gif", "--gif-from", "11", "--gif-step", "2"}, &err))
      << err;
  EXPECT_EQ(g.gifFrames, 30);
  EXPECT_EQ(g.gifPath, "clip.gif");
  EXPECT_EQ(g.gifFrom, 11);
  EXPECT_EQ(g.gifStep, 2);
  EXPECT_EQ(g.frames, 40);
}

TEST(GameOptions, NamesTheArgumentThatIsWrong) {
  // One bad command line and a fragment that its error must contain.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Rows cover single bad values as well as options that clash or need each other. A word starting
  // with dashes does not count as a file name, so "3 --headless b" reports the name as missing. In
  // the row with --frames 39 the capture runs from 11 to 40, one frame past the end of the run.
  // The room Ninguna is refused just like a name that does not exist, and an empty file name for
  // --dump-state is an error too.
  const Case cases[] = {
      {{"--headless"}, "--headless needs --frames N"},
      {{"--frames", "0"}, "--frames 0"},
      {{"--frames", "ten"}, "--frames ten"},
      {{"--audio-out", "a.wav"}, "--audio-out works with --headless"},
      {{"--headless", "--frames", "3", "--screenshot-at", "2", "a.png"}, "--screenshot-at needs a window"},
      {{"--screenshot-at", "2"}, "--screenshot-at needs a frame number and a file name"},
      {{"--screenshot-at", "x", "a.png"}, "--screenshot-at: \"x\" is not a frame number"},
      {{"--screenshot-at", "3", "--headless", "b"}, "the file name is missing"},
      {{"--record-gif", "30"}, "--record-gif needs a number of frames and a file name"},
      {{"--record-gif", "clip.gif", "30"}, "--record-gif: \"clip.gif\" is not a number of frames"},
      {{"--record-gif", "0", "a.gif"}, "is not a number of frames (1 to 100000)"},
      {{"--record-gif", "30", "--headless"}, "--record-gif 30: the file name is missing"},
      {{"--gif-step", "2"}, "--gif-step goes with --record-gif"},
      {{"--record-gif", "30", "a.gif", "--gif-step", "0"}, "--gif-step 0"},
      {{"--record-gif", "30", "a.gif", "--screenshot-at", "5", "a.png"}, "give one of them"},
      {{"--record-gif", "30", "a.gif", "--gif-from", "11", "--frames", "39"},
       "--frames 39 ends the run before the capture's last frame (40)"},
      {{"--headless", "--stdio", "--record-gif", "30", "a.gif"}, "--record-gif does not go with --stdio"},
      {{"--vsync", "maybe"}, "--vsync maybe"},
      {{"--headless", "--frames", "3", "--vsync", "on"}, "--vsync paces a window; leave out --headless"},
      {{"--fps-cap", "10"}, "--fps-cap 10"},
      {{"--room", "Sala_99"}, "--room Sala_99: not a room"},
      {{"--room", "Ninguna"}, "--room Ninguna: not a room"},
      {{"--room"}, "--room needs a value"},
      {{"--dump-state", ""}, "--dump-state"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unexpected argument 'stray'"},
  };
  for (const auto& c : cases) {
    // Options and error text are new for each row, so a message left by an earlier row cannot
    // satisfy a later one.
    GameOptions o;
    std::string err;
    // The first argument labels a failure, so every row needs at least one argument.
    EXPECT_FALSE(o.Parse(c.args, &err)) << c.args[0];
    // A substring search, so a row such as "--frames 0" passes whatever explanation follows the
    // value.
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
  }
}

TEST(GameOptions, HelpListsEveryOption) {
  std::string help = GameOptions::Help();
  // Entries that include a placeholder, such as "--fps-cap N", also pin how the value is shown in
  // the help. The list is kept by hand and is not compared with the parser, so a new option is
  // checked only once it is added here.
  for (const char* o : {"--help",
                        "--version",
                        "--fullscreen",
                        "--windowed",
                        "--vsync MODE",
                        "--fps-cap N",
                        "--platform",
                        "--lang",
                        "--data-dir",
                        "--seed",
                        "--ads",
                        "--data-path",
                        "--screenshot-at FRAME FILE",
                        "--audio-out",
                        "--room NAME",
                        "--headless",
                        "--frames N",
                        "--input FILE",
                        "--dump-state FILE",
                        "--record-gif FRAMES FILE",
                        "--gif-from FRAME",
                        "--gif-step N"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
