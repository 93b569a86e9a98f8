// How long rendering the sound packs takes when the game loads.
#include <benchmark/benchmark.h>

#include "content/sounds/SoundPackClips.h"

namespace {

void BM_RenderPack(benchmark::State& state) {
  auto pack = static_cast<game::PackSonidos>(state.range(0));
  size_t frames = 0;
  for (auto _ : state) {
    auto clips = content::BuildSoundPackClips(pack);
    // Reset on each pass, so the total covers one rendering of the pack however many iterations
    // run.
    frames = 0;
    for (const auto& c : content::TodosLosClips(clips)) frames += static_cast<size_t>(c->frames());
    benchmark::DoNotOptimize(clips);
  }
  state.SetLabel(std::string(game::Nombre(pack)));
  // At 48000 frames a second, 96000 frames report 2 seconds.
  state.counters["audio_seconds"] = static_cast<double>(frames) / 48000.0;
}
BENCHMARK(BM_RenderPack)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One iteration renders all five packs, values 0 to 4, so the time is their sum.
void BM_RenderAllPacks(benchmark::State& state) {
  for (auto _ : state)
    for (int p = 0; p < 5; ++p)
      benchmark::DoNotOptimize(content::BuildSoundPackClips(static_cast<game::PackSonidos>(p)));
}
BENCHMARK(BM_RenderAllPacks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
