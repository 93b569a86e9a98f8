#pragma once
// A small labyrinth for the thread's tests: the registry, the real map, player, thread
// (as the game scene builds it, lines and arrow included), banner and rune track, and a
// spawner that notes what it is asked for. The player is moved by hand: Pisar puts him
// on a tile and lets the thread collect, as a completed step does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/thread/HiloBuilder.h"
#include "content/world/RoomCatalogue.h"
#include "content/world/RoomFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpNuevoObjeto.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"
#include "tests/helpers/ManagerDoubles.h"

namespace threadtest {

using dobles::SpawnDoble;

// A room 7 wide and 5 deep with an exit door in its top wall and the exit behind it,
// the thresholds of the events table (a rune every 5 metres from 5, an enemy every 10
// from 10) and a quota of 18. The corridor after it is one straight row.
inline const char* kSalaHilo = R"(idSala: Sala_1
tipoSala: Sala
numHabitacion: 2
camaraFija: true
iniciaConHilo: true
hiloNecesarioParaCompletarse: 18
sonidoBase: Fire . . . . . . . . . . . . . . .
enemigosSpawneables: Fire Fatuo
hiloMinimoParaNuevoSonido: 5
hiloEntreNuevosSonidos: 5
hiloMinimoParaSpawneo: 10
hiloEntreSpawneos: 10
origen: 0 7
salida 1: Pasillo_1_2
plano:
    1
####D####
#.......#
#.......#
#.......#
#.......#
#...S...#
#########
)";
inline const char* kPasilloHilo = R"(idSala: Pasillo_1_2
tipoSala: Pasillo
numHabitacion: 3
camaraFija: true
iniciaConHilo: true
origen: 20 0
salida 1: Sala_2
plano:
S......1
)";
inline const char* kSalaSinCuota = R"(idSala: Sala_2
tipoSala: Sala
numHabitacion: 4
iniciaConHilo: true
hiloNecesarioParaCompletarse: -1
origen: 40 4
plano:
#####
#...#
#.S.#
#...#
#####
)";

// Theseus' arena: no thread at entry, never completes by quota; its exit is open.
inline const char* kSala0 = R"(idSala: Sala_0
tipoSala: Sala
numHabitacion: 0
hiloNecesarioParaCompletarse: -1
origen: 60 4
salida 1: Pasillo_0_1
plano:
#1###
#...#
#S..#
#####
)";
inline const char* kPasillo01 = R"(idSala: Pasillo_0_1
tipoSala: Pasillo
numHabitacion: 1
iniciaConHilo: true
origen: 80 0
salida 1: Sala_1
plano:
S...1
)";

inline content::Catalogo CatalogoHilo(const std::vector<const char*>& extra = {}) {
  std::vector<content::RoomFile> rooms;
  std::vector<const char*> textos = {kSala0, kPasillo01, kSalaHilo, kPasilloHilo, kSalaSinCuota};
  textos.insert(textos.end(), extra.begin(), extra.end());
  for (const char* t : textos) {
    content::RoomError err;
    auto r = content::RoomFileReader::Parse(t, "test", &err);
    EXPECT_TRUE(r.has_value()) << err.ToString();
    if (r) rooms.push_back(*r);
  }
  return content::RoomCatalogue::Build(rooms);
}

struct EscenaHilo {
  eng::Engine e{7};
  eng::HeadlessDriver driver{e};
  eng::MemoryKeyValueStore store;
  game::TempoManager* tm = nullptr;
  game::Mapa* mapa = nullptr;
  game::PlayerControl* player = nullptr;
  game::HiloGenerator* hilo = nullptr;
  game::DisplayBannerSuperior* banner = nullptr;
  game::AudioControl* audio = nullptr;
  SpawnDoble* spawn = nullptr;
  game::PopUpNuevoObjeto* popUp = nullptr;

  explicit EscenaHilo(const content::Catalogo& catalogo = CatalogoHilo()) {
    e.services.store = &store;
    {
      eng::ConstructionScope scope(e);
      tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      e.CreateObject("SaveManager")->AddComponent<game::SaveManager>();
      audio = e.CreateObject("AudioControl")->AddComponent<game::AudioControl>();
      spawn = e.CreateObject("SpawnController")->AddComponent<SpawnDoble>();
      eng::GameObject* p = e.CreateObject("Player");
      p->tag = "Player";
      player = p->AddComponent<game::PlayerControl>();
      e.CreateObject(game::PlayerControl::kHijoSprite, p);
      eng::GameObject* m = e.CreateObject("Mapa");
      mapa = m->AddComponent<game::Mapa>();
      mapa->mapaContainer = e.CreateObject("MapaContainer", m);
      mapa->listaSalas = catalogo;
      hilo = content::BuildHilo(e);
      banner = e.CreateObject("Banner")->AddComponent<game::DisplayBannerSuperior>();
      popUp = e.CreateObject("PopUpNuevoObjeto")->AddComponent<game::PopUpNuevoObjeto>();
    }
    driver.RunFrames(1);
  }

  // Into an area, with the frame after it (the exit doors set themselves up there).
  void Entrar(game::SalaActual sala) {
    mapa->CambiarSalaActual(sala);
    driver.RunFrames(1);
  }
  // The player lands on a tile and the thread hears of the step.
  void Pisar(eng::Vec3 tile) {
    player->gameObject().SetPosition(tile);
    player->pos = tile;
    hilo->RecogerHilo();
  }
  // A step of one tile in a direction code 0..3.
  void Paso(int dir) { Pisar(player->gameObject().position() + game::PlayerControl::Direccion(dir)); }
  // A step onto a floor tile next to him that is not the thread's next unit.
  void PasoFuera() {
    const std::vector<eng::Vec3> l = Linea();
    for (int dir = 0; dir < 4; ++dir) {
      const eng::Vec3 t = Pos() + game::PlayerControl::Direccion(dir);
      if ((l.size() > 1 && t.ExactlyEqual(l[1])) || !mapa->EsPisable(t)) continue;
      Pisar(t);
      return;
    }
    ADD_FAILURE() << "no tile to step off the thread onto";
  }
  // Follows the thread n units.
  void Seguir(int n) {
    for (int i = 0; i < n; ++i) Pisar(Linea().at(1));
  }
  std::vector<eng::Vec3> Linea() const { return hilo->Linea(); }
  eng::Vec3 Pos() const { return player->gameObject().position(); }
  int RunasEnPista() const {
    int n = 0;
    for (game::TipoSonido t : *audio->tipoTurno) n += t != game::TipoSonido::Empty;
    return n;
  }
};

// Every step of the line is one tile up, right, down or left; only a walk that ended on
// an exit may repeat its last tile.
inline bool Contigua(const std::vector<eng::Vec3>& l) {
  for (size_t i = 1; i < l.size(); ++i) {
    const eng::Vec3 d = l[i] - l[i - 1];
    const float paso = std::abs(d.x) + std::abs(d.y);
    if (paso == 1.0f) continue;
    if (paso == 0.0f && i + 1 == l.size()) continue;
    return false;
  }
  return true;
}

}  // namespace threadtest
