#pragma once
// The scripted input backend for tests and the headless game: events at given frame
// numbers. An event scheduled for frame N is pushed into Input just before frame N
// begins (frame numbers count from 0, as Time::frameCount before the frame), so the game
// sees it during frame N.
//
// Scripts in text (Parse, LoadFile) are written in the grammar of InputScript.h, the
// same as the game's input files; a malformed script is reported as
// "<source>:<line>: <reason>" and nothing of it is scheduled.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

class Engine;

class ScriptedInput {
 public:
  // Feeds `input` as one of its feeders (Input::AddFeeder): when frame N begins, the
  // events of frame N are pushed and then applied with the rest of the queue.
  ScriptedInput(Engine& engine, Input& input);
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // Any action on the Input at a frame (the building block of the helpers below).
  void At(int64_t frame, std::function<void(Input&)> action);
  void Key(int64_t frame, eng::Key k, bool down);
  void Tap(int64_t frame, eng::Key k);  // down at frame, up at frame + 1 (if there is one)
  void PointerDown(int64_t frame, Vec2 p);
  void PointerUp(int64_t frame, Vec2 p);
  void PointerMove(int64_t frame, Vec2 p);
  void Touch(int64_t frame, int id, TouchPhase phase, Vec2 p);
  void Text(int64_t frame, std::string utf8);

  bool Parse(const std::string& text, const std::string& sourceName, std::string* error);
  bool LoadFile(const std::string& path, std::string* error);
  size_t pending() const;

 private:
  void Feed(Input& in);
  Engine& engine_;
  Input& input_;
  std::multimap<int64_t, std::function<void(Input&)>> events_;
  int feeder_ = 0;
};

}  // namespace eng
