// What one beat of the beat step costs with a few hundred enemy entities in the four
// lists (bullets, bats, traps, enemies), a rune track, a spawner and a player, and
// what the clean-up costs when a tenth of the entities were destroyed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"

namespace {

// An entity that does what every beat routine does first: ignore the beat while
// pooled, act when the rune is its own.
class Entidad : public game::EntidadEnemiga {
 public:
  int actuaciones = 0;
  void Start() override {}  // registered by hand, never put on the board by itself
  void CallUpdate(int tempo, game::TipoSonido turno) override {
    if (!gameObject().activeInHierarchy()) return;
    if (turno == tipoSonido) actuaciones += tempo + 1;
  }
};

struct Escena {
  eng::Engine e;
  game::TempoManager* tm = nullptr;
  std::vector<Entidad*> entidades;

  explicit Escena(int n) {
    {
      eng::ConstructionScope scope(e);
      tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      e.CreateObject("AudioControl")->AddComponent<game::AudioControl>();
      e.CreateObject("Player")->AddComponent<game::PlayerControl>();
      e.CreateObject("SpawnController")->AddComponent<game::SpawnController>();
    }
    tm->SetEnabled(false);  // the benchmark hands out the beats
    tm->pantallaDeJuego = game::PantallaDeJuego::Juego;
    auto& pista = *tm->audioControl->tipoTurno;
    for (int i = 0; i < 16; ++i) pista[static_cast<size_t>(i)] = static_cast<game::TipoSonido>(i % 9);
    for (int i = 0; i < n; ++i) {
      auto* g = e.CreateObject("Entidad");
      auto* ent = g->AddComponent<Entidad>();
      ent->tipoEntidadEnemiga = static_cast<game::TipoEntidadEnemiga>(i % 4);
      ent->tipoSonido = static_cast<game::TipoSonido>(1 + i % 8);
      if (i % 5 == 0) g->SetActive(false);  // pooled
      tm->ListaDe(ent->tipoEntidadEnemiga)->push_back(ent);
      entidades.push_back(ent);
    }
  }
};

void BM_BeatStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Escena s(n);
  for (auto _ : state) {
    s.tm->FakeUpdate();
    benchmark::DoNotOptimize(s.tm->contTempo);
  }
  state.counters["entities"] = n;
  state.counters["beats/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["entity calls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BeatStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CleanUpAfterATenthWasDestroyed(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<Escena> s;
  for (auto _ : state) {
    state.PauseTiming();
    s.reset();
    s = std::make_unique<Escena>(n);
    for (int i = 0; i < n; i += 10) s->e.DestroyImmediate(&s->entidades[static_cast<size_t>(i)]->gameObject());
    state.ResumeTiming();
    s->tm->BorrarNulosDeListas();
    benchmark::DoNotOptimize(s->tm->listaEnemigos.size());
  }
  state.counters["entities"] = n;
}
BENCHMARK(BM_CleanUpAfterATenthWasDestroyed)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
