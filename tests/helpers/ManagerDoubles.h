#pragma once
// Recording stand-ins for the registry's managers, shared by every test that needs one.
// Each double writes a line per call into the journal it is given (none: it stays quiet)
// and otherwise behaves as its base class: calls that only start sounds, effects or
// other managers' work are noted instead of run, the beat's own steps are noted and run.
#include <algorithm>
#include <string>
#include <vector>

#include "game/camera/CamEffects.h"
#include "game/camera/CamRatio.h"
#include "game/core/Vocabulario.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/story/DialogController.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/HiloGenerator.h"

namespace dobles {

using Diario = std::vector<std::string>;

inline int Veces(const Diario& d, const std::string& s) { return static_cast<int>(std::count(d.begin(), d.end(), s)); }

// The journal a double writes into.
struct Anota {
  Diario* diario = nullptr;
  void Anotar(const std::string& s) const {
    if (diario) diario->push_back(s);
  }
};

class AudioDoble : public game::AudioControl, public Anota {
 public:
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
  void SonidoGameOver() override { Anotar("audio.GameOver"); }
  void PlaySonido(const eng::AudioClipRef&) override { Anotar("audio.PlaySonido"); }
  void SonidoModoDiscoteca(bool a) override { Anotar(a ? "audio.Discoteca on" : "audio.Discoteca off"); }
  void PonerSonidoBaseDeSala() override { Anotar("audio.SonidoBase"); }
};

class PlayerDoble : public game::PlayerControl, public Anota {
 public:
  void FakeUpdate(int tempo) override {
    Anotar("player " + std::to_string(tempo));
    PlayerControl::FakeUpdate(tempo);
  }
};

// One enemy asked of the spawner: its family and the spawn point (-1: the spawner picks).
struct Pedido {
  game::TipoSonido tipo;
  int index;
};

class SpawnDoble : public game::SpawnController, public Anota {
 public:
  std::vector<Pedido> pedidos;  // every enemy asked for, in order
  int pseudologos = 0;          // Pseudologos summoned
  void ComprobarRespawneos() override { Anotar("spawn.Comprobar " + std::to_string(contEstrofas)); }
  void DesactivarEnemigosYaExistentes() override { Anotar("spawn.Desactivar"); }
  void SpawnearEnemigo(game::TipoSonido tipo, int indexSpawneo) override {
    Anotar("spawn.Spawnear " + std::string(game::Nombre(tipo)) + " " + std::to_string(indexSpawneo));
    pedidos.push_back({tipo, indexSpawneo});
  }
  void SpawnearPseudologo() override {
    Anotar("spawn.Pseudologo");
    ++pseudologos;
  }
};

class CamDoble : public game::CamEffects, public Anota {
 public:
  void MatarEnemigo() override { Anotar("cam.MatarEnemigo"); }
  void CamShake(float intensidad) override { Anotar("cam.Shake " + std::to_string(intensidad)); }
  void ZoomMap() override { Anotar("cam.ZoomMap"); }
  void ZoomObjeto(eng::GameObject* o) override { Anotar(o ? "cam.ZoomObjeto" : "cam.ZoomObjeto none"); }
};

class RatioDoble : public game::CamRatio, public Anota {
 public:
  void ActivarBotonCentralCruceta(bool a) override { Anotar(a ? "ratio.Boton on" : "ratio.Boton off"); }
};

class HiloDoble : public game::HiloGenerator, public Anota {
 public:
  bool junto = false, cruzado = false;  // what the door questions answer
  void SetInfoUltZonaSegura() override { Anotar("hilo.ZonaSegura"); }
  void CrearHilo() override {
    Anotar("hilo.Crear");
    hiloActivado = true;
  }
  void ActualizarHiloAlEntrarAlaSala() override { Anotar("hilo.EntrarSala"); }
  bool EstamosJuntoAPuertaDeSalida() override { return junto; }
  bool YaHemosCruzadoLaPuertaDeSalida() override { return cruzado; }
  void SiHiloPasaPorPuertaReformulamos() override { Anotar("hilo.Reformular"); }
  void RecogerHilo() override { Anotar("hilo.Recoger"); }
};

class BannerDoble : public game::DisplayBannerSuperior, public Anota {
 public:
  void SeleccionarTextoSegunSala() override { Anotar("banner.Texto"); }
};

class DialogoDoble : public game::DialogController, public Anota {
 public:
  void EmpezarDialogo(game::IDDialogo id) override { Anotar("dialogo " + std::string(game::Nombre(id))); }
};

}  // namespace dobles
