#pragma once
// A small scene for the rune track's tests: the registry with its real beat step, the
// rune track with its slot sources, and a headless audio service that keeps everything
// it mixes, so a test can find where each beat sound really starts.
//
// The test packs make each rune's clip easy to tell in the mix: a short block of one
// constant level, 0.05 × the rune's number, positive in the first pack and negative in
// the second.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/rhythm/AudioControl.h"
#include "game/ui/SaveManager.h"

namespace rhythmtest {

constexpr int kRate = 48000;
constexpr int kLargoClip = 240;

inline eng::AudioClipRef ClipDeNivel(float nivel) {
  return eng::AudioClip::Make("nivel", 1, kRate, std::vector<float>(kLargoClip, nivel));
}

inline game::PackSonidosRef PackDePrueba(game::PackSonidos tipo, float signo) {
  auto p = std::make_shared<game::CrearPackSonidos>();
  p->tipoPackSonidos = tipo;
  p->idLangPackSonidos = "Pack_Prueba";
  auto nivel = [&](int runa) { return ClipDeNivel(signo * 0.05f * static_cast<float>(runa)); };
  p->fuegoSFX = nivel(1);
  p->fatuoSFX = nivel(2);
  p->laserSFX = nivel(3);
  p->slimeSFX = nivel(4);
  p->vampiroSFX = nivel(5);
  p->aranaSFX = nivel(6);
  p->teseoSFX = nivel(7);
  p->pinchosSFX = nivel(8);
  p->clickSFX = nivel(9);
  p->morirSFX = nivel(10);
  p->puertaSFX = nivel(11);
  p->enemigoMuertoSFX = nivel(12);
  p->objetoNuevoSFX = nivel(13);
  return p;
}

// Where a sound starts in the mix, and which rune and pack it is.
struct Inicio {
  int64_t frame;
  float nivel;
  int runa() const { return static_cast<int>(std::abs(nivel) / 0.05f + 0.5f); }
  bool primerPack() const { return nivel > 0; }
};

// Onsets in the left channel: a sample above the noise floor after at least 64 silent
// frames. Levels are read a few frames in, where nothing fades, from both channels:
// each family sits at its own place between the speakers at constant power, so the
// clip's own level is the root of half the summed squares (with the left's sign).
inline std::vector<Inicio> Inicios(const std::vector<float>& mezcla) {
  std::vector<Inicio> out;
  int64_t frames = static_cast<int64_t>(mezcla.size() / 2);
  int64_t silencio = 64;
  for (int64_t f = 0; f < frames; ++f) {
    float x = mezcla[static_cast<size_t>(2 * f)];
    if (std::abs(x) > 1e-3f) {
      if (silencio >= 64) {
        size_t k = static_cast<size_t>(2 * std::min(f + 8, frames - 1));
        float l = mezcla[k], r = mezcla[k + 1];
        out.push_back({f, std::copysign(std::sqrt(0.5f * (l * l + r * r)), l)});
      }
      silencio = 0;
    } else {
      ++silencio;
    }
  }
  return out;
}

class Pista {
 public:
  explicit Pista(std::vector<game::TipoSonido> patron = std::vector<game::TipoSonido>(16, game::TipoSonido::Empty)) {
    eng::AudioSettings s;
    s.keepRender = true;
    audio = eng::Audio::OpenHeadless(s);
    audio->Attach(e);
    e.services.store = &store;
    e.services.platform = &plataforma;
    eng::ConstructionScope obra(e);
    tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    saveManager = e.CreateObject("SaveManager")->AddComponent<game::SaveManager>();
    eng::GameObject* obj = e.CreateObject("AudioControl");
    obj->AddComponent<eng::AudioSource>();
    ac = obj->AddComponent<game::AudioControl>();
    ac->GORitmo = e.CreateObject("GORitmo", obj);
    ac->sonidos.packsDeSonido = {PackDePrueba(game::PackSonidos::PackRetro, 1),
                                 PackDePrueba(game::PackSonidos::PackBongo, -1)};
    *ac->tipoTurno = patron;
  }
  ~Pista() {
    std::vector<eng::GameObject*> raices = e.roots();
    for (eng::GameObject* r : raices) e.DestroyImmediate(r);
    audio->Detach();
  }
  Pista(const Pista&) = delete;
  Pista& operator=(const Pista&) = delete;

  // One frame of `dt` seconds; true when the beat timer ticked in it.
  bool Frame(double dt = 1.0 / 30) {
    int64_t antes = tm->beatsEjecutados;
    e.Frame(dt);
    return tm->beatsEjecutados != antes;
  }
  // A while on the menu (the clocks settle, as they have when a player starts a run),
  // then play: the next tick starts the track.
  void Empezar(int contTempoInicial = 0) {
    for (int i = 0; i < 60; ++i) Frame();
    tm->contTempo = contTempoInicial;
    tm->pantallaDeJuego = game::PantallaDeJuego::Juego;
  }
  // Frames until the beat counter reaches `beat` on a tick; false if it never does.
  bool HastaElBeat(int beat, double dt = 1.0 / 30, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i)
      if (Frame(dt) && tm->contTempo == beat) return true;
    return false;
  }
  // Audio time of the current beat on the track's grid.
  double AhoraEnRejilla() const { return ac->rejilla().TiempoDe(tm->beatsEjecutados - 1); }
  static int64_t FrameDe(double t) { return static_cast<int64_t>(std::llround(t * kRate)); }
  std::vector<Inicio> Mezcla() const { return Inicios(audio->Rendered()); }

  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform plataforma;
  eng::Engine e;
  std::unique_ptr<eng::Audio> audio;
  game::SaveManager* saveManager = nullptr;
  game::TempoManager* tm = nullptr;
  game::AudioControl* ac = nullptr;
};

}  // namespace rhythmtest
