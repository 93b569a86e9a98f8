// What one frame of the engine costs with a thousand objects of three components each,
// and what resuming a sequence costs.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Mover : public eng::Behaviour {
 public:
  // Writes a new position every frame, so no timed frame finds the objects at rest. All of them
  // drift alike, which keeps the grid's spacing.
  void Update() override {
    eng::Vec3 p = gameObject().localPosition();
    p.x += 0.001f;
    gameObject().SetLocalPosition(p);
  }
};
class Counter : public eng::Behaviour {
 public:
  // Back at 0 after each full frame, since LateUpdate takes off what Update added.
  int n = 0;
  void Update() override { ++n; }
  void LateUpdate() override { --n; }
};
class Blinker : public eng::Behaviour {
 public:
  // Never finishes: each resume runs straight to the next wait, so the body adds almost nothing to
  // the measured cost.
  eng::Sequence Loop() {
    for (;;) co_await eng::NextFrame{};
  }
};

void BM_FrameThousandObjects(benchmark::State& state) {
  eng::Engine e;
  {
    eng::ConstructionScope scope(e);
    for (int i = 0; i < 1000; ++i) {
      auto* g = e.CreateObject("obj");
      // Rows of 40, one unit apart: object 999 lands at x 39, y 24.
      g->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
      g->AddComponent<Mover>();
      g->AddComponent<Counter>();
      auto* c = g->AddComponent<eng::Collider>();
      c->size = {0.8f, 0.8f, 0};
    }
  }
  // One frame before the timed loop keeps first-frame work out of the figures.
  e.Frame(1.0 / 30);
  for (auto _ : state) e.Frame(1.0 / 30);
  // Literals, to be changed together with the loop bound and the components added above.
  state.counters["objects"] = 1000;
  state.counters["components"] = 3000;
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameThousandObjects)->Unit(benchmark::kMicrosecond);

void BM_SequenceResume(benchmark::State& state) {
  eng::Engine e;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* b = e.CreateObject("b")->AddComponent<Blinker>();
    b->StartSequence(b->Loop());
  }
  e.Frame(1.0 / 30);
  // Calls the scheduler directly, leaving out the rest of a frame; frameCount is therefore
  // advanced by hand after each pass.
  for (auto _ : state) e.scheduler.RunSequences(), ++e.time.frameCount;
  state.counters["resumes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SequenceResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
