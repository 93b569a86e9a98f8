#pragma once
// The game's state at the end of a black-box run, as one JSON document: what tests
// and tools read to judge a run from outside.
//
// Everything is read through the registry (game::TempoManager::instance) and the
// managers it points at, and the saved keys through the engine's store, so the dump
// shows what the game itself sees. A manager that is missing shows as null. Fields:
//   frames, gameTime, seed, room (the area the run was started in)
//   pantallaDeJuego, contTempo, tempoPausado, tempoPlayerPausado, beatsEjecutados,
//   tipoTurno (the sixteen runes by name)
//   player: { tile [x, y], controlActivo, contTempo } or null
//   salaActual, salasCompletadas (from the map) or null
//   hilo: { hiloRecorrido, hiloActivado, linea [[x, y], ...] } or null
//   entidades: every active entity of the four registry lists:
//     { lista, nombre, kind, family, id, tile [x, y], activada }
//   guardado: every saved key of SaveManager::kClavesGuardadas, null when not saved
//   audio: { backend, sampleRate, clockFrames, beatFrame, beatPeriodFrames, filters } or
//     null: beatFrame is the audio frame on which the last beat fell due (the beat clock
//     seen through the game-clock link); every beat sound starts a whole number of beat
//     periods from it; beatPeriodFrames is exact (not a whole number); filters are the
//     two muffle filters { highPass, lowPass }, each { on, cutoffHz }
//   log: every log line of the run, { kind, text }
// Two runs with the same seed, options and input give the same document.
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
  };

  static nlohmann::ordered_json Build(eng::Engine& engine, const RunInfo& run,
                                      const std::vector<eng::LogCapture::Line>& log);
  // Writes `dump` (indented, ending in a newline) to `path`, through a temporary file
  // renamed over it, so a reader never sees half a document. False with `error` set.
  static bool Write(const nlohmann::ordered_json& dump, const std::string& path, std::string* error);
};

}  // namespace laberinto
