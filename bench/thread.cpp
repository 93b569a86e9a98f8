// The thread's costs in the largest room of the labyrinth: the route search from every
// floor tile to the exit, step by step as first described (a visited list scanned
// linearly, the map's tile questions scanned linearly) and as the game runs it (hashed
// visited tiles, hashed tile lists); both must give the very same routes. Also a wander
// build of 50 units and one collected step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "content/thread/HiloBuilder.h"
#include "content/world/RoomCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/thread/HiloGenerator.h"
#include "game/thread/PathFinding.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"
#include "tests/helpers/BusquedaLineal.h"

namespace {

struct Escena {
  eng::Engine e;
  eng::HeadlessDriver driver{e};
  game::Mapa* mapa = nullptr;
  game::PlayerControl* player = nullptr;
  game::HiloGenerator* hilo = nullptr;
  game::SalaActual mayor = game::SalaActual::Sala_1;
  Escena() {
    {
      eng::ConstructionScope scope(e);
      e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      eng::GameObject* p = e.CreateObject("Player");
      player = p->AddComponent<game::PlayerControl>();
      eng::GameObject* m = e.CreateObject("Mapa");
      mapa = m->AddComponent<game::Mapa>();
      mapa->mapaContainer = e.CreateObject("MapaContainer", m);
      mapa->listaSalas = content::RoomCatalogue::Game();
      hilo = content::BuildHilo(e);
    }
    driver.RunFrames(1);
    // The room with the most floor tiles.
    size_t mas = 0;
    for (const auto& s : mapa->listaSalas) {
      if (!s || s->tipoSala != game::CrearInfoNiveles::TipoSala::Sala || !s->plantillaSala) continue;
      mapa->CambiarSalaActual(s->idSala);
      driver.RunFrames(1);
      if (mapa->infoSalaActual->baldosas.size() > mas) {
        mas = mapa->infoSalaActual->baldosas.size();
        mayor = s->idSala;
      }
    }
    mapa->CambiarSalaActual(mayor);
    driver.RunFrames(2);
    hilo->modoPathFinding = true;  // as during every search of the thread
  }
  const std::vector<eng::Vec3>& Baldosas() const { return mapa->infoSalaActual->baldosas; }
  // The thread's rules through the map's own questions, each a scan of the room's lists.
  game::ReglasPathFinding ReglasLineales() const {
    game::Mapa* m = mapa;
    return {[m](const eng::Vec3& p) { return m->EsHilable(p); },
            [m](const eng::Vec3& p) { return m->EsSalidaDeSala(p); }, nullptr};
  }
};

Escena& La() {
  static Escena s;
  return s;
}

void BM_RutasLinealesSalaMayor(benchmark::State& state) {
  Escena& s = La();
  const auto reglas = s.ReglasLineales();
  for (auto _ : state)
    for (const eng::Vec3& b : s.Baldosas()) benchmark::DoNotOptimize(threadtest::BusquedaLineal(b, reglas));
  state.counters["searches"] = static_cast<double>(s.Baldosas().size());
}
BENCHMARK(BM_RutasLinealesSalaMayor)->Unit(benchmark::kMillisecond);

void BM_RutasRapidasSalaMayor(benchmark::State& state) {
  Escena& s = La();
  for (auto _ : state)
    for (const eng::Vec3& b : s.Baldosas())
      benchmark::DoNotOptimize(game::PathFinding(b, game::ReglasDelHilo(*s.mapa)));
  state.counters["searches"] = static_cast<double>(s.Baldosas().size());
}
BENCHMARK(BM_RutasRapidasSalaMayor)->Unit(benchmark::kMillisecond);

void BM_CrearHiloSalaMayor(benchmark::State& state) {
  Escena& s = La();
  s.player->gameObject().SetPosition(s.mapa->infoSalaActual->playerSpawn);
  for (auto _ : state) s.hilo->CrearHilo();
}
BENCHMARK(BM_CrearHiloSalaMayor)->Unit(benchmark::kMicrosecond);

void BM_RecogerHiloSalaMayor(benchmark::State& state) {
  Escena& s = La();
  // Wander steps only: the room never lays its route here.
  const int cuota = s.mapa->infoSalaActual->hiloNecesarioParaCompletarse;
  s.mapa->infoSalaActual->hiloNecesarioParaCompletarse = -1;
  s.player->gameObject().SetPosition(s.mapa->infoSalaActual->playerSpawn);
  s.hilo->CrearHilo();
  for (auto _ : state) {
    if (s.hilo->Linea().size() < 2) {
      state.PauseTiming();
      s.player->gameObject().SetPosition(s.mapa->infoSalaActual->playerSpawn);
      s.hilo->CrearHilo();
      state.ResumeTiming();
    }
    const eng::Vec3 siguiente = s.hilo->Linea().at(1);
    s.player->gameObject().SetPosition(siguiente);
    s.hilo->RecogerHilo();
  }
  s.mapa->infoSalaActual->hiloNecesarioParaCompletarse = cuota;
}
BENCHMARK(BM_RecogerHiloSalaMayor)->Unit(benchmark::kMicrosecond);

// Every start of the room searched both ways: the same routes, and how much faster.
void Comparar() {
  Escena& s = La();
  const auto lineales = s.ReglasLineales();
  int iguales = 0, total = 0;
  for (const eng::Vec3& b : s.Baldosas()) {
    auto a = threadtest::BusquedaLineal(b, lineales);
    auto r = game::PathFinding(b, game::ReglasDelHilo(*s.mapa));
    ++total;
    bool igual = a.has_value() == r.has_value() && (!a || a->size() == r->size());
    for (size_t i = 0; igual && a && i < a->size(); ++i) igual = (*a)[i].ExactlyEqual((*r)[i]);
    iguales += igual;
  }
  using Reloj = std::chrono::steady_clock;
  auto medir = [&](auto buscar) {
    double mejor = 1e30;
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
      const auto t0 = Reloj::now();
      for (const eng::Vec3& b : s.Baldosas()) benchmark::DoNotOptimize(buscar(b));
      mejor = std::min(mejor, std::chrono::duration<double, std::micro>(Reloj::now() - t0).count());
    }
    return mejor / static_cast<double>(s.Baldosas().size());
  };
  const double lineal = medir([&](const eng::Vec3& b) { return threadtest::BusquedaLineal(b, lineales); });
  const double rapida = medir([&](const eng::Vec3& b) { return game::PathFinding(b, game::ReglasDelHilo(*s.mapa)); });
  std::printf("Route search in %s (%zu floor tiles, every tile to the exit):\n", std::string(Nombre(s.mayor)).c_str(),
              s.Baldosas().size());
  std::printf("  identical routes: %d of %d\n", iguales, total);
  std::printf("  step by step: %.1f us a search; the game's: %.1f us a search; %.1fx faster\n", lineal, rapida,
              lineal / rapida);
}

}  // namespace

int main(int argc, char** argv) {
  Comparar();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
