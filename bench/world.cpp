// The labyrinth's costs: reading and checking every room file (what check-rooms does
// after each edit), a room change into the largest room (destroy, build, re-read the
// tiles), and the tile queries the player, thread and enemies ask on every step.
#include <benchmark/benchmark.h>

#include "content/world/RoomCatalogue.h"
#include "content/world/RoomChecker.h"
#include "content/world/RoomFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "game/core/TempoManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace {

void BM_ReadAndCheckLabyrinth(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<content::RoomError> errors;
    auto rooms = content::RoomFolder::ReadAll(content::RoomFolder::DefaultFolder(), &errors);
    auto problems = content::RoomChecker::CheckLabyrinth(rooms);
    benchmark::DoNotOptimize(problems.size());
  }
}
BENCHMARK(BM_ReadAndCheckLabyrinth)->Unit(benchmark::kMillisecond);

struct Escena {
  eng::Engine e;
  eng::HeadlessDriver driver{e};
  game::Mapa* mapa = nullptr;
  Escena() {
    {
      eng::ConstructionScope scope(e);
      e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      eng::GameObject* m = e.CreateObject("Mapa");
      mapa = m->AddComponent<game::Mapa>();
      mapa->mapaContainer = e.CreateObject("MapaContainer", m);
      mapa->listaSalas = content::RoomCatalogue::Game();
    }
    driver.RunFrames(1);
  }
};

// Alternating between the largest room and the corridor after it, one frame each so
// the old instance is really destroyed.
void BM_RoomChangeIntoLargestRoom(benchmark::State& state) {
  Escena s;
  int tiles = 0;
  for (auto _ : state) {
    s.mapa->CambiarSalaActual(game::SalaActual::Sala_10);
    tiles = static_cast<int>(s.mapa->infoSalaActual->baldosas.size());
    s.driver.RunFrames(1);
    s.mapa->CambiarSalaActual(game::SalaActual::Pasillo_10_11);
    s.driver.RunFrames(1);
  }
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_RoomChangeIntoLargestRoom)->Unit(benchmark::kMicrosecond);

// One player step's worth of queries in the largest room: walkable, threadable, exit.
void BM_TileQueriesLargestRoom(benchmark::State& state) {
  Escena s;
  s.mapa->CambiarSalaActual(game::SalaActual::Sala_10);
  s.driver.RunFrames(2);
  const auto& tiles = s.mapa->infoSalaActual->baldosas;
  size_t i = 0;
  for (auto _ : state) {
    const eng::Vec3& p = tiles[i++ % tiles.size()];
    benchmark::DoNotOptimize(s.mapa->EsPisable(p));
    benchmark::DoNotOptimize(s.mapa->EsHilable(p));
    benchmark::DoNotOptimize(s.mapa->EsSalidaDeSala(p));
  }
  state.counters["tiles"] = static_cast<double>(tiles.size());
}
BENCHMARK(BM_TileQueriesLargestRoom);

}  // namespace

BENCHMARK_MAIN();
