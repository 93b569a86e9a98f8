// The enemies' own costs on a large hall, with the real enemy classes from the game's
// catalogue: one beat step with 300 entities on the board (shooters firing, bullets
// flying, bats fluttering, traps flipping), and the spawner's tile search for a new
// enemy with 300 enemies already standing there.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/enemies/CatalogoEnemigos.h"
#include "content/world/RoomCatalogue.h"
#include "content/world/RoomFileReader.h"
#include "engine/core/Engine.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/IAProyectil.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/world/Mapa.h"

namespace {

using game::TipoSonido;

// A walled hall of 40 × 40 free tiles, the player in a corner.
std::string Salon() {
  std::string t = "idSala: Sala_1\ntipoSala: Sala\nnumHabitacion: 2\norigen: 0 41\nplano:\n";
  t += std::string(42, '#') + "\n";
  for (int y = 0; y < 40; ++y) t += "#" + std::string(y == 39 ? "S" : ".") + std::string(39, '.') + "#\n";
  t += std::string(42, '#') + "\n";
  return t;
}

struct Escena {
  eng::Engine e{3};
  game::TempoManager* tm = nullptr;
  game::SpawnController* spawner = nullptr;
  game::Mapa* mapa = nullptr;
  content::CatalogoEnemigos catalogo = content::CatalogoEnemigos::Juego();

  Escena() {
    content::RoomError err;
    std::vector<content::RoomFile> rooms{*content::RoomFileReader::Parse(Salon(), "bench", &err)};
    {
      eng::ConstructionScope scope(e);
      tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      e.CreateObject("Player")->AddComponent<game::PlayerControl>();
      spawner = e.CreateObject("SpawnController")->AddComponent<game::SpawnController>();
      spawner->torretaContainer = e.CreateObject("TorretaContainer");
      spawner->balaContainer = e.CreateObject("BalaContainer");
      catalogo.LlenarSpawner(*spawner);
      eng::GameObject* m = e.CreateObject("Mapa");
      mapa = m->AddComponent<game::Mapa>();
      mapa->mapaContainer = e.CreateObject("MapaContainer", m);
      mapa->listaSalas = content::RoomCatalogue::Build(rooms, catalogo.Constructor());
    }
    tm->SetEnabled(false);  // the benchmark hands out the beats
    e.Frame(1.0 / 30);
    tm->pantallaDeJuego = game::PantallaDeJuego::Juego;
    mapa->CambiarSalaActual(game::SalaActual::Sala_1);
    e.Frame(1.0 / 30);
    tm->tipoTurno->assign(16, TipoSonido::Empty);
    const TipoSonido runas[] = {TipoSonido::Fire,  TipoSonido::Fatuo,   TipoSonido::Slime,
                                TipoSonido::Arana, TipoSonido::Vampiro, TipoSonido::Pinchos};
    for (int i = 0; i < 16; ++i) (*tm->tipoTurno)[static_cast<size_t>(i)] = runas[i % 6];
    tm->contTempo = 15;
  }
  // `n` enemies on the board, every family but the turret, switched on at once.
  void Poblar(int n) {
    const TipoSonido familias[] = {TipoSonido::Fire,  TipoSonido::Fatuo,   TipoSonido::Slime,
                                   TipoSonido::Arana, TipoSonido::Vampiro, TipoSonido::Pinchos};
    for (int i = 0; i < n; ++i) spawner->SpawnearEnemigo(familias[i % 6], 0);
  }
};

void BM_BeatStepWithTheBoardFull(benchmark::State& state) {
  Escena s;
  s.Poblar(static_cast<int>(state.range(0)));
  // Let them fire for a few stanzas first: bullets and bats fill the board.
  for (int i = 0; i < 48; ++i) s.tm->FakeUpdate();
  size_t activas = 0;
  for (auto* lista : {&s.tm->listaEnemigos, &s.tm->listaBalas, &s.tm->listaBats, &s.tm->listaTrampas})
    for (auto& r : *lista) activas += r && r->gameObject().activeInHierarchy() ? 1 : 0;
  for (auto _ : state) {
    s.tm->FakeUpdate();
    s.tm->pantallaDeJuego = game::PantallaDeJuego::Juego;  // a hit on the player does not stop the bench
    s.tm->tempoPausado = 0;
    benchmark::DoNotOptimize(s.tm->contTempo);
  }
  state.counters["enemies"] = static_cast<double>(state.range(0));
  state.counters["active entities"] = static_cast<double>(activas);
  state.counters["beats/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BeatStepWithTheBoardFull)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_SpawnSearchAmong300(benchmark::State& state) {
  Escena s;
  s.Poblar(300);
  // One more witch, taken from the pool and put back each time: the cost is the tile
  // search against the 300 on the board.
  s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
  game::EntidadEnemiga* bruja = s.tm->listaEnemigos.back().get();
  for (auto _ : state) {
    bruja->DestruirBala();
    s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
    benchmark::DoNotOptimize(bruja->pos);
  }
  state.counters["enemies on the board"] = static_cast<double>(s.tm->listaEnemigos.size());
  state.counters["spawns/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpawnSearchAmong300)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
