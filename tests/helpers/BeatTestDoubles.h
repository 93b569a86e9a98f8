#pragma once
// The entities the beat step hands its beats to, and a small scene with the registry
// first and the managers' recording doubles, so a test can read what a beat did and in
// which order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "tests/helpers/ManagerDoubles.h"

namespace beattest {

using dobles::Diario;

using dobles::AudioDoble;
using dobles::CamDoble;
using dobles::PlayerDoble;
using dobles::SpawnDoble;

// An entity that notes "<object name> <tempo> <rune>" for every beat it is handed,
// and may run an extra action during its beat.
class EntidadDoble : public game::EntidadEnemiga {
 public:
  Diario* diario = nullptr;
  std::function<void()> alRecibirBeat;
  void Start() override {}  // registered by hand, never put on the board by itself
  void CallUpdate(int tempo, game::TipoSonido turno) override {
    if (diario)
      diario->push_back(gameObject().name + " " + std::to_string(tempo) + " " +
                        std::to_string(static_cast<int>(turno)));
    if (alRecibirBeat) alRecibirBeat();
  }
};

// The game scene's managers as the beat step sees them: the registry first, then the
// rune track, the player, the spawner and the camera effects.
struct EscenaDeBeat {
  explicit EscenaDeBeat(Diario* d) : diario(d) {}
  Diario* diario = nullptr;
  float tiempoEntreBeats = 0.15f;
  std::function<void(eng::Engine&)> despuesDelRegistro;  // objects made right after the registry
  void operator()(eng::Engine& e) const {
    auto* tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    tm->tiempoEntreBeats = tiempoEntreBeats;
    if (despuesDelRegistro) despuesDelRegistro(e);
    e.CreateObject("AudioControl")->AddComponent<AudioDoble>()->diario = diario;
    e.CreateObject("Player")->AddComponent<PlayerDoble>()->diario = diario;
    e.CreateObject("SpawnController")->AddComponent<SpawnDoble>()->diario = diario;
    e.CreateObject("Camara")->AddComponent<CamDoble>()->diario = diario;
  }
};

inline AudioDoble* Audio() { return dynamic_cast<AudioDoble*>(game::TempoManager::instance->audioControl.get()); }
inline PlayerDoble* Player() { return dynamic_cast<PlayerDoble*>(game::TempoManager::instance->player.get()); }
inline SpawnDoble* Spawn() { return dynamic_cast<SpawnDoble*>(game::TempoManager::instance->spawnController.get()); }

}  // namespace beattest
