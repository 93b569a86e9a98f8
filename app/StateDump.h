#pragma once
// The game's state at the end of a black-box run, as one JSON document: what tests
// and tools read to judge a run from outside. Everything is read through the registry
// and the managers it points at, and the saved keys through the engine's store, so the
// dump shows what the game itself sees; a missing manager shows as null. Two runs with
// the same seed, options and input give the same document. The fields:
// docs/blackbox.md.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
class Engine;
}

namespace laberinto {

class StateDump {
 public:
  struct RunInfo {
    uint64_t seed = 0;
    std::string room;
    // Every line logged in the run, the ones no longer kept for the dump included
    // (0: only the lines given).
    uint64_t logTotal = 0;
  };

  static nlohmann::ordered_json Build(eng::Engine& engine, const RunInfo& run,
                                      const std::vector<eng::LogCapture::Line>& log);
  // Writes `dump` (indented, ending in a newline) to `path`, through a temporary file
  // renamed over it, so a reader never sees half a document. False with `error` set.
  static bool Write(const nlohmann::ordered_json& dump, const std::string& path, std::string* error);
};

}  // namespace laberinto
