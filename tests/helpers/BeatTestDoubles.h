#pragma once
// Recording stand-ins for the managers and entities the beat step calls, and a small
// scene with the registry first. Each double does what the real class's base does and
// writes a line into a shared journal, so a test can read what a beat did and in
// which order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/camera/CamEffects.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"

namespace beattest {

using Diario = std::vector<std::string>;

class AudioDoble : public game::AudioControl {
 public:
  Diario* diario = nullptr;
  void Anotar(const std::string& s) {
    if (diario) diario->push_back(s);
  }
  game::ListaTurnoCompartida FakeUpdate(int tempo) override {
    Anotar("audio.FakeUpdate " + std::to_string(tempo));
    return AudioControl::FakeUpdate(tempo);
  }
  void PrepararSiguienteRondaEnBeat(int numBeat) override { Anotar("audio.Preparar " + std::to_string(numBeat)); }
  void ReanudarBeat() override {
    Anotar("audio.Reanudar");
    AudioControl::ReanudarBeat();
  }
  void PausarBeat() override {
    Anotar("audio.Pausar");
    AudioControl::PausarBeat();
  }
  void ColocarMarcoAlInicio() override {
    Anotar("audio.Marco");
    AudioControl::ColocarMarcoAlInicio();
  }
  void SonidoEnemigoMuerto() override { Anotar("audio.EnemigoMuerto"); }
  void SonidoPuerta() override { Anotar("audio.Puerta"); }
};

class PlayerDoble : public game::PlayerControl {
 public:
  Diario* diario = nullptr;
  void FakeUpdate(int tempo) override {
    if (diario) diario->push_back("player " + std::to_string(tempo));
    PlayerControl::FakeUpdate(tempo);
  }
};

class SpawnDoble : public game::SpawnController {
 public:
  Diario* diario = nullptr;
  void ComprobarRespawneos() override {
    if (diario) diario->push_back("spawn.Comprobar " + std::to_string(contEstrofas));
  }
};

class CamDoble : public game::CamEffects {
 public:
  Diario* diario = nullptr;
  void MatarEnemigo() override {
    if (diario) diario->push_back("cam.MatarEnemigo");
  }
  void CamShake(float intensidad) override {
    if (diario) diario->push_back("cam.Shake " + std::to_string(intensidad));
  }
};

// An entity that notes "<object name> <tempo> <rune>" for every beat it is handed,
// and may run an extra action during its beat.
class EntidadDoble : public game::EntidadEnemiga {
 public:
  Diario* diario = nullptr;
  std::function<void()> alRecibirBeat;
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
