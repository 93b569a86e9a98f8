#pragma once
// A small labyrinth and the managers a room change talks to, for the map's tests.
// The registry comes first, the map last; the rune track, thread, spawner, camera,
// banner, dialogue and pad are the recording doubles, noting their calls in a journal,
// while the player, the saves (over an in-memory store) and the room templates are
// the real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/world/RoomCatalogue.h"
#include "content/world/RoomFileReader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Physics.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/ui/SaveManager.h"
#include "game/world/Mapa.h"
#include "tests/helpers/ManagerDoubles.h"

namespace worldtest {

using dobles::Diario;
using dobles::HiloDoble;
using dobles::Veces;

// The test labyrinth: a room with a door, a rune tile and an entrance gate; a corridor
// with a grimoire; a room that starts a dialogue and follows the player; Olympus.
inline const char* kSala1 = R"(idSala: Sala_1
tipoSala: Sala
numHabitacion: 2
camaraFija: true
iniciaConHilo: true
sonidoBase: Fire . . . . . . . . . . . . . . .
enemigosSpawneables: Fire Fatuo
centroSala: 3 3
origen: 0 6
salida 1: Pasillo_1_2
plano:
   1
###D###
#.....#
#..R..#
#.....#
#..S..#
###P###
)";
inline const char* kPasillo12 = R"(idSala: Pasillo_1_2
tipoSala: Pasillo
numHabitacion: 3
camaraFija: true
iniciaConHilo: true
origen: 20 0
salida 1: Sala_2
plano:
S.G..1
)";
inline const char* kSala2 = R"(idSala: Sala_2
tipoSala: Sala
numHabitacion: 4
contieneDialogo: SalaLaser
origen: 40 0
salida 1: Pasillo_2_3
plano:
S.D1
)";
inline const char* kPasillo1011 = R"(idSala: Pasillo_10_11
tipoSala: Pasillo
numHabitacion: 21
origen: 60 0
salida 1: Fin
plano:
S..1
)";
inline const char* kOlimpo = "idSala: Olimpo\ntipoSala: Sala\nnumHabitacion: -1\ncentroSala: -91.5 8\n";

inline content::Catalogo Catalogo() {
  std::vector<content::RoomFile> rooms;
  for (const char* t : {kSala1, kPasillo12, kSala2, kPasillo1011, kOlimpo}) {
    content::RoomError err;
    rooms.push_back(*content::RoomFileReader::Parse(t, "test", &err));
  }
  return content::RoomCatalogue::Build(rooms);
}

struct Escena {
  eng::Engine e;
  eng::HeadlessDriver driver{e};
  eng::MemoryKeyValueStore store;
  eng::Assets assets{LAB_SOURCE_ASSETS};
  Diario d;
  game::TempoManager* tm = nullptr;
  game::Mapa* mapa = nullptr;
  game::PlayerControl* player = nullptr;
  HiloDoble* hilo = nullptr;
  game::SaveManager* saves = nullptr;
  eng::GameObject* barra = nullptr;

  Escena() {
    e.services.store = &store;
    std::string error;
    if (assets.LoadPictures("sprites/world/grimorio.pix", &error))
      e.services.assets = &assets;
    else
      ADD_FAILURE() << error;
    {
      eng::ConstructionScope scope(e);
      tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      e.CreateObject("AudioControl")->AddComponent<dobles::AudioDoble>()->diario = &d;
      eng::GameObject* p = e.CreateObject("Player");
      p->tag = "Player";
      p->AddComponent<eng::Collider>();
      player = p->AddComponent<game::PlayerControl>();
      player->textoPulsarEspacio = e.CreateObject("TextoPulsarEspacio", p);
      player->textoPulsarEspacio->SetActive(false);
      hilo = e.CreateObject("Hilo")->AddComponent<HiloDoble>();
      hilo->diario = &d;
      e.CreateObject("SpawnController")->AddComponent<dobles::SpawnDoble>()->diario = &d;
      eng::GameObject* camara = e.CreateObject("Camara");
      camara->AddComponent<dobles::CamDoble>()->diario = &d;
      camara->AddComponent<dobles::RatioDoble>()->diario = &d;
      e.CreateObject("Banner")->AddComponent<dobles::BannerDoble>()->diario = &d;
      e.CreateObject("Dialogos")->AddComponent<dobles::DialogoDoble>()->diario = &d;
      saves = e.CreateObject("SaveManager")->AddComponent<game::SaveManager>();
      barra = e.CreateObject("BarraRitmica");
      barra->SetActive(false);
      eng::GameObject* m = e.CreateObject("Mapa");
      mapa = m->AddComponent<game::Mapa>();
      mapa->mapaContainer = e.CreateObject("MapaContainer", m);
      mapa->barraRitmica = barra;
      mapa->listaSalas = Catalogo();
    }
    driver.RunFrames(1);
    d.clear();
  }

  // The player steps onto a tile; the next physics steps see his volume there.
  void Pisar(eng::Vec3 tile) {
    player->gameObject().SetPosition(tile);
    player->pos = tile;
    driver.RunFrames(1);
  }
  eng::GameObject* Sala() const { return mapa->infoSalaActual ? mapa->infoSalaActual->SalaInstanciada() : nullptr; }
};

inline bool Contiene(const std::vector<eng::Vec3>& l, eng::Vec3 p) {
  return std::any_of(l.begin(), l.end(), [&](const eng::Vec3& q) { return q.ExactlyEqual(p); });
}

// Enters an area the way a run does and lets its objects start.
inline void Entrar(Escena& s, game::SalaActual sala) {
  s.mapa->CambiarSalaActual(sala);
  s.driver.RunFrames(2);
  s.d.clear();
}

// The first component of kind T in the current area, active or not.
template <class T>
T* En(Escena& s) {
  return s.Sala()->GetComponentInChildren<T>(true);
}

}  // namespace worldtest
