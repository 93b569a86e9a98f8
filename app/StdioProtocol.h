#pragma once
// The stepping protocol of `laberinto --headless --stdio`: an outside program (a bot, a
// test, a tool) plays the game a command at a time. One JSON object a line comes in on
// standard input, one JSON object a line goes out on standard output for each:
//   {"cmd":"step","frames":N}                     run N frames (0 .. 1000000)
//   {"cmd":"key","key":"Right","action":"down"}   down, up or tap (down now, up a frame later)
//   {"cmd":"type","text":"Asterion"}              typed text into the game's text input
//   {"cmd":"state"}                               the state dump, under "state"
//   {"cmd":"quit"}                                end the run (as does the end of the input)
// Every answer carries "ok" and "frame" (the frames run so far); a refused command has
// "ok": false and an "error" text, and changes nothing. Input given now is seen by the
// game in the next frame it runs, as an input file's event of that frame. The same seed
// and commands give the same answers.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "engine/input/Key.h"

namespace laberinto {

class GameSession;

class StdioProtocol {
 public:
  // `maxStep`: the most frames one step may ask for (a fuzzer asks for fewer).
  explicit StdioProtocol(GameSession& session, int64_t maxStep = kMaxStep) : session_(session), maxStep_(maxStep) {}

  // Answers one command line (the answer without its newline); `quit` is set by "quit"
  // and by a stop signal during a step.
  std::string Handle(const std::string& line, bool* quit);
  // Reads commands until "quit", the end of the input or a stop signal, answering each.
  void Serve(std::istream& in, std::ostream& out);

  // The longest command line read; a longer one is refused whole.
  static constexpr size_t kMaxLine = 1 << 20;
  static constexpr int64_t kMaxStep = 1000000;

 private:
  int64_t frame() const;
  GameSession& session_;
  int64_t maxStep_;
  // The keys the commands hold down, and the frame a tapped key is free again.
  std::map<eng::Key, bool> down_;
  std::map<eng::Key, int64_t> busyUntil_;
};

}  // namespace laberinto
