#pragma once
// Everything the game binary can be told on its command line, read in one place.
//
// The engine's own options (the platform services: --data-dir, --platform, --lang,
// --ads, --seed, --dpi) are declared by eng::ServiceOptions on the same CommandLine;
// the rest are the game's: the window (--fullscreen, --windowed, --vsync, --fps-cap), the asset folder
// (--data-path), the room a run starts in (--room) and the black-box mode for tests
// and tools (--headless --frames N --input FILE --dump-state FILE --audio-out FILE,
// --screenshot-at FRAME FILE, --record-gif FRAMES FILE). Parse() either fills the options or names the one
// argument that is wrong and why; nothing is half-read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/services/ServiceOptions.h"

namespace laberinto {

struct GameOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool stdio = false;            // --stdio: with --headless, the stepping protocol
  bool demo = false;             // --demo: the engine demo scene instead of the game
  bool fullscreen = false;       // --fullscreen (a later --windowed wins)
  bool fullscreenGiven = false;  // either was given: it beats the window's remembered choice
  std::optional<bool> vsync;     // --vsync on|off: beats the saved choice for this run
  int fpsCap = 0;                // --fps-cap N: a desktop window's frames a second at most (0: the display's)
  int64_t frames = -1;           // --frames N: stop after N frames; -1 runs until closed
  std::string dataPath;          // --data-path DIR: the folder of the game's assets
  std::string room;              // --room NAME: start a run there at once; empty: the menus
  std::string inputFile;         // --input FILE: keys down and up at frame numbers
  std::string dumpState;         // --dump-state FILE: the JSON state at the end
  std::string recordFile;        // --record FILE: a window's input and frame times, for --replay
  std::string replayFile;        // --replay FILE: play a recording again (in a window or headless)
  std::string audioOut;          // --audio-out FILE.wav: the headless mix
  int64_t screenshotFrame = -1;  // --screenshot-at FRAME FILE
  std::string screenshotPath;
  int64_t gifFrames = -1;  // --record-gif FRAMES FILE: an animated capture of that many frames
  std::string gifPath;
  int64_t gifFrom = 1;       // --gif-from FRAME: its first frame
  int gifStep = 1;           // --gif-step N: keep one frame in N
  bool logOverlay = false;   // --log-overlay: the on-screen log from the start
  std::string settingsFile;  // --settings FILE: the online services' settings
  eng::ServiceOptions services;
  // The options that change a run's course as the command line gave them, by name
  // ("platform", "lang", "ads"; one not given is missing).
  std::map<std::string, std::string> course;

  // Reads the arguments after the program name. False with `error` set on the first
  // bad argument (unknown option, missing or malformed value, options that do not go
  // together).
  bool Parse(const std::vector<std::string>& args, std::string* error);
  // Plays a recording's run: its options of the course (see `course`) fill those the
  // command line left out. False with the refusal in `error` when one was given otherwise.
  bool TakeRecorded(const std::map<std::string, std::string>& recorded, const std::string& file, std::string* error);
  // The --help text.
  static std::string Help();

 private:
  static void Declare(eng::CommandLine& cl);
};

}  // namespace laberinto
