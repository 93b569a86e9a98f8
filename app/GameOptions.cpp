/*
 * Turns the command line into a GameOptions in three steps. Options with two values are first cut
 * out of a copy of the arguments, then eng::CommandLine checks and reads the rest, and last the
 * combinations that cannot work together are refused. Parse fills a separate object and replaces
 * this one only at the end, so after a failure the old values still stand. For a replay,
 * GameSession::Open calls TakeRecorded after Parse, to merge in the options the recording was made
 * with. Help prints from the same declarations that Parse reads.
 */
#include "app/GameOptions.h"

#include <charconv>
#include <cstdint>

#include "app/Replay.h"
#include "engine/core/OutsideText.h"
#include "game/core/EnumNombres.h"
#include "game/core/SalaActual.h"

namespace laberinto {

namespace {

// The options that take a number and a file ("--screenshot-at FRAME FILE", "--record-gif
// FRAMES FILE") have two values, which the one-value CommandLine does not read, so they
// are taken out of the arguments first. `what` names the number in the messages, `form`
// is the option's usage.
struct NumberAndFile {
  const char* name;
  const char* needs;  // "a frame number", "a number of frames"
  const char* what;   // "a frame number (1 or more)", "a number of frames (1 to 100000)"
  const char* form;   // "FRAME FILE"
  // Largest number accepted, itself included; the smallest is fixed at 1 in TakeNumberAndFile.
  int64_t max;
};

// Scans for the option, checks the two arguments after it and removes all three from `args`. An
// option that is absent leaves `number` and `file` as they were, so the caller's defaults (-1 and
// empty) mean "not given". When it is repeated, each one is checked and the last one wins.
bool TakeNumberAndFile(std::vector<std::string>& args, const NumberAndFile& o, int64_t* number, std::string* file,
                       std::string* error) {
  const std::string name = o.name;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    // Both values must exist before they are indexed: with three arguments, an option at index 0
    // has them at 1 and 2, while one at index 1 is already short.
    if (i + 2 >= args.size()) {
      *error = name + " needs " + o.needs + " and a file name: " + name + " " + o.form;
      return false;
    }
    // A reference into `args`, valid only until the erase below, so the messages that use it have
    // to come before that.
    const std::string& n = args[i + 1];
    int64_t value = 0;
    auto r = std::from_chars(n.data(), n.data() + n.size(), value);
    // The whole text must be a number. "12x" parses as 12 but leaves the end pointer at the x, a
    // number too big for 64 bits sets `ec`, and "-3" parses but falls below 1.
    if (n.empty() || r.ec != std::errc() || r.ptr != n.data() + n.size() || value < 1 || value > o.max) {
      *error = name + ": " + eng::Quoted(n, 80, '"') + " is not " + o.what;
      return false;
    }
    // A second value that starts with two dashes counts as the next option, so "--record-gif 90
    // --headless" reports a missing file instead of writing to one called "--headless".
    if (args[i + 2].empty() || args[i + 2].rfind("--", 0) == 0) {
      *error = name + " " + n + ": the file name is missing";
      return false;
    }
    *number = value;
    *file = args[i + 2];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 3);
    // The erase moved the next argument to index i, so the step back cancels the loop's ++i. At
    // index 0 the unsigned value wraps round and the increment brings it back to 0.
    --i;
  }
  return true;
}

// With this limit the range check can only fail below 1; larger numbers are already refused as
// overflow by from_chars.
const NumberAndFile kScreenshotAt{"--screenshot-at", "a frame number", "a frame number (1 or more)", "FRAME FILE",
                                  INT64_MAX};
const NumberAndFile kRecordGif{"--record-gif", "a number of frames", "a number of frames (1 to 100000)", "FRAMES FILE",
                               100000};

// A validator for AddOption: an empty string accepts the name, anything else is the reason for
// refusal. Ninguna is a value of the enum but no place to start in, so it is refused by itself.
std::string CheckRoom(const std::string& name) {
  auto sala = game::DesdeNombre<game::SalaActual>(name);
  if (sala && *sala != game::SalaActual::Ninguna) return "";
  return "not a room or corridor of the labyrinth (Olimpo for the intro, Sala_0 .. Sala_10, Sala_100, Pasillo_0_1 .. "
         "Pasillo_10_11, Pasillo_5_100)";
}

}  // namespace

void GameOptions::Declare(eng::CommandLine& cl) {
  cl.AddFlag("help", "show this help and stop");
  cl.AddFlag("version", "show the game's name and version and stop");
  cl.AddFlag("fullscreen", "start in fullscreen (F11 or Alt+Enter toggles)");
  cl.AddFlag("windowed", "start in a window (by default the game opens as it was left)");
  cl.AddOption("vsync", "MODE",
               "on or off: in a desktop window, wait for the display's refresh to show each frame "
               "(default: as chosen in the controls panel, on)",
               eng::CommandLine::OneOf({"on", "off"}));
  // The range leaves out 0, which frees 0 to mean "not given" in fpsCap.
  cl.AddOption("fps-cap", "N", "in a desktop window: draw at most N frames a second (default: the display's rate)",
               eng::CommandLine::Integer(30, 1000));
  cl.AddOption("room", "NAME", "start a run in this room or corridor at once, past the menus (Olimpo: the intro)",
               CheckRoom);
  cl.AddFlag("demo", "open the engine demo scene (tiles, sprites, widgets) instead of the game");
  cl.AddOption("data-path", "DIR", "the folder of the game's assets (pictures, rooms, texts)",
               eng::CommandLine::NonEmpty());
  cl.AddFlag("headless", "run without a window or sound device (needs --frames)");
  cl.AddFlag("stdio",
             "with --headless: play by commands, one JSON object a line on standard input, each "
             "answered on standard output (docs/blackbox.md)");
  cl.AddOption("frames", "N", "stop after N frames (1/30 s of game time each)",
               eng::CommandLine::Integer(1, 100000000));
  cl.AddOption("input", "FILE", "press and release keys at frame numbers (format in docs/blackbox.md)",
               eng::CommandLine::NonEmpty());
  cl.AddOption("record", "FILE", "in a window: write every input event and frame time, to play again with --replay",
               eng::CommandLine::NonEmpty());
  cl.AddOption("replay", "FILE",
               "play a recording of --record again, frame by frame: in a window at its own pace, or as fast as it "
               "goes with --headless",
               eng::CommandLine::NonEmpty());
  cl.AddOption("dump-state", "FILE", "write the game's state as JSON when the run ends", eng::CommandLine::NonEmpty());
  cl.AddOption("audio-out", "FILE", "with --headless: write the mix to a 32-bit float WAV file",
               eng::CommandLine::NonEmpty());
  cl.AddOption("gif-from", "FRAME", "with --record-gif: the capture's first frame (default 1)",
               eng::CommandLine::Integer(1, 100000000));
  cl.AddOption("gif-step", "N",
               "with --record-gif: keep one frame in N (2 gives 15 pictures a second), each shown as long as the "
               "frames it stands for",
               eng::CommandLine::Integer(1, 300));
  cl.AddFlag("log-overlay", "show the game's log on the screen from the start (F3 switches it)");
  cl.AddOption("settings", "FILE",
               "the online services' settings (leaderboard address and codes, privacy page); default "
               "laberinto/settings.conf in the config folder",
               eng::CommandLine::NonEmpty());
  eng::ServiceOptions::Declare(cl);
}

bool GameOptions::Parse(const std::vector<std::string>& argsIn, std::string* error) {
  std::vector<std::string> args = argsIn;
  GameOptions o;
  // Has to run before cl.Parse, because Declare does not know these two options.
  if (!TakeNumberAndFile(args, kScreenshotAt, &o.screenshotFrame, &o.screenshotPath, error)) return false;
  if (!TakeNumberAndFile(args, kRecordGif, &o.gifFrames, &o.gifPath, error)) return false;
  eng::CommandLine cl;
  Declare(cl);
  if (!cl.Parse(args)) {
    *error = cl.error();
    return false;
  }
  o.help = cl.Has("help");
  o.version = cl.Has("version");
  o.headless = cl.Has("headless");
  o.stdio = cl.Has("stdio");
  o.demo = cl.Has("demo");
  // The later of the two window flags wins.
  for (const auto& a : args) {
    // Has() tells only that a flag is present, so the order is read from the arguments:
    // "--fullscreen --windowed" ends with fullscreen false and fullscreenGiven true.
    if (a == "--fullscreen") o.fullscreen = o.fullscreenGiven = true;
    if (a == "--windowed") {
      o.fullscreen = false;
      o.fullscreenGiven = true;
    }
  }
  // Left without a value when not given, which makes GameSession use the saved choice; "--vsync
  // off" holds false, which is different.
  if (cl.Has("vsync")) o.vsync = cl.Get("vsync") == "on";
  o.fpsCap = static_cast<int>(cl.GetInt("fps-cap", 0));
  o.frames = cl.GetInt("frames", -1);
  o.dataPath = cl.Get("data-path");
  o.room = cl.Get("room");
  o.inputFile = cl.Get("input");
  o.dumpState = cl.Get("dump-state");
  o.recordFile = cl.Get("record");
  o.replayFile = cl.Get("replay");
  o.audioOut = cl.Get("audio-out");
  o.settingsFile = cl.Get("settings");
  o.logOverlay = cl.Has("log-overlay");
  o.gifFrom = cl.GetInt("gif-from", 1);
  o.gifStep = static_cast<int>(cl.GetInt("gif-step", 1));
  o.services = eng::ServiceOptions::Read(cl);
  // Kept as the raw text, and only for options really given, so that TakeRecorded can tell a
  // choice made here from a default.
  for (const char* name : {"platform", "lang", "ads"})
    if (cl.Has(name)) o.course[name] = cl.Get(name);

  // Help and version skip these checks, though a malformed value has already failed above.
  if (!o.help && !o.version) {
    if (!o.recordFile.empty() && o.headless) {
      *error = "--record needs a window; leave out --headless (a headless run is already a function of its options)";
      return false;
    }
    if (!o.replayFile.empty() && !o.recordFile.empty()) {
      *error = "--replay and --record together: a replay is already the recording it plays";
      return false;
    }
    if (!o.replayFile.empty() && (o.frames >= 0 || !o.inputFile.empty() || o.stdio)) {
      *error = "--replay takes neither --frames, --input nor --stdio: the recording gives the frames and the input";
      return false;
    }
    if (o.stdio && !o.headless) {
      *error = "--stdio needs --headless (the commands step a headless game)";
      return false;
    }
    if (o.stdio && (o.frames >= 0 || !o.inputFile.empty())) {
      *error = "--stdio takes neither --frames nor --input: the commands step the game and give its input";
      return false;
    }
    // A given capture has at least 1 frame, so a negative count means --record-gif is absent.
    if (o.gifFrames < 0 && (cl.Has("gif-from") || cl.Has("gif-step"))) {
      *error = std::string(cl.Has("gif-from") ? "--gif-from" : "--gif-step") +
               " goes with --record-gif FRAMES FILE (the capture it shapes)";
      return false;
    }
    if (o.gifFrames > 0) {
      // Number of the last captured frame, counted from 1: 90 frames from frame 10 end at 99, so
      // --frames 99 is enough and 98 is refused.
      const int64_t last = o.gifFrom + o.gifFrames - 1;
      if (o.screenshotFrame >= 0) {
        *error = "--record-gif and --screenshot-at each end the run: give one of them";
        return false;
      }
      if (o.stdio) {
        *error = "--record-gif does not go with --stdio (the commands, not a frame count, run that game)";
        return false;
      }
      if (o.frames >= 0 && o.frames < last) {
        *error = "--frames " + std::to_string(o.frames) + " ends the run before the capture's last frame (" +
                 std::to_string(last) + ")";
        return false;
      }
      // A headless run without --frames lasts as long as its capture.
      if (o.headless && o.replayFile.empty() && o.frames < 0) o.frames = last;
    }
    // Comes after the capture has had its chance to set `frames`. The headless loop in
    // GameSession::Run counts up to that number, so -1 would run no frame at all.
    if (o.headless && !o.stdio && o.replayFile.empty() && o.frames < 0) {
      *error = "--headless needs --frames N (a run without a window stops after N frames)";
      return false;
    }
    if (o.headless && o.screenshotFrame >= 0) {
      *error = "--screenshot-at needs a window; leave out --headless";
      return false;
    }
    // Tests whether --vsync was given, not its value, so "--vsync off" is refused here too.
    if (o.headless && (o.vsync || o.fpsCap > 0)) {
      *error = std::string(o.vsync ? "--vsync" : "--fps-cap") + " paces a window; leave out --headless";
      return false;
    }
    if (o.headless && o.fullscreen) {
      *error = "--fullscreen needs a window; leave out --headless";
      return false;
    }
    if (!o.audioOut.empty() && !o.headless) {
      *error =
          "--audio-out works with --headless; a window's sound is captured with SDL_AUDIODRIVER=disk "
          "SDL_DISKAUDIOFILE=FILE";
      return false;
    }
  }
  *this = std::move(o);
  return true;
}

// Works on a copy of `course` and changes members only after both the merge and the parse have
// succeeded, so a refusal leaves the options untouched.
bool GameOptions::TakeRecorded(const std::map<std::string, std::string>& recorded, const std::string& file,
                               std::string* error) {
  std::map<std::string, std::string> merged = course;
  if (!TakeRecordedOptions(recorded, file, &merged, error)) return false;
  // Read back as the command line reads them, so a recorded value means what it meant.
  std::vector<std::string> args;
  // Each pair becomes two arguments, the name with its dashes and then the value.
  for (const auto& [name, value] : merged) {
    args.push_back("--" + name);
    args.push_back(value);
  }
  eng::CommandLine cl;
  eng::ServiceOptions::Declare(cl);
  if (!cl.Parse(args)) {
    *error = file + ": " + cl.error();
    return false;
  }
  // Only these three fields are copied. `read` was built from the merged course alone, so taking
  // it whole would drop the data folder from the command line and the seed GameSession has just
  // set from the recording.
  const eng::ServiceOptions read = eng::ServiceOptions::Read(cl);
  services.platform = read.platform;
  services.lang = read.lang;
  services.ads = read.ads;
  course = std::move(merged);
  return true;
}

// The two options with two values are not declared on the CommandLine, so their lines are added by
// hand and must be kept in step with kScreenshotAt and kRecordGif.
std::string GameOptions::Help() {
  eng::CommandLine cl;
  Declare(cl);
  return cl.Help(
             "usage: laberinto [options]\n\n"
             "Walk the labyrinth of the minotaur to the beat of the rune track. With no options the\n"
             "game opens a window at the Olympus intro on a first launch, at the main menu after.") +
         "  --screenshot-at FRAME FILE  write a PNG of the window after FRAME frames, then stop\n"
         "  --record-gif FRAMES FILE  write an animated GIF of FRAMES frames as the run goes, then stop\n"
         "\nBlack-box run (docs/blackbox.md):\n"
         "  laberinto --headless --frames 300 --seed 7 --room Sala_1 --input keys.txt --dump-state state.json\n";
}

}  // namespace laberinto
