// What mixing costs: one second of audio with 32 voices sounding and both mix filters
// on (the corridor muffle), through the audio service's real command path; and the
// onset error of the rune track's beat pattern in a captured headless stream of 1000
// beats, which must be 0 frames.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "tests/helpers/AudioBeatPattern.h"

namespace {

void BM_MixOneSecond32VoicesBothFilters(benchmark::State& state) {
  auto audio = eng::Audio::OpenHeadless();
  audio->SetHighPassEnabled(true);
  audio->SetLowPassEnabled(true);
  const int voices = static_cast<int>(state.range(0));
  for (int v = 0; v < voices; ++v) {
    auto id = audio->CreateSource();
    // Stereo and mono clips, each a second long, looping.
    auto tone = eng::Sound::Tone(eng::Wave::Saw, 110.0 * (1 + v % 7), 1.0).Gain(0.02).ToClip("tone");
    audio->SetSourceClip(id, tone);
    audio->SetSourceLoop(id, true);
    audio->Play(id);
  }
  for (auto _ : state) {
    audio->Advance(48000);
    benchmark::DoNotOptimize(audio->LiveFrames());
  }
  // Seconds of audio mixed per second of CPU: 1 is real time on one core.
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["voices"] = voices;
}
BENCHMARK(BM_MixOneSecond32VoicesBothFilters)->Arg(32)->Unit(benchmark::kMillisecond);

class BeatStep : public eng::Behaviour {
 public:
  eng::testing::BeatPattern* pattern = nullptr;
  int64_t ticks = 0;
  void Start() override {
    first_ = engine().time.time;
    InvokeRepeating("Beat", 0, 0.15, [this] {
      double due = first_ + ticks++ * 0.15;
      contTempo_ = (contTempo_ + 1) % 16;
      pattern->Tick(contTempo_, engine().services.audio->AudioTimeOf(due));
    });
  }

 private:
  double first_ = 0;
  int contTempo_ = 15;
};

void BM_OnsetErrorOfTheBeatPattern(benchmark::State& state) {
  int64_t worst = 0, wrong = 0, onsets = 0;
  for (auto _ : state) {
    eng::Engine engine;
    auto audio = eng::Audio::OpenHeadless();
    audio->Attach(engine);
    eng::testing::OnsetDetector detector;
    audio->SetRenderTap([&](const float* s, int n, int64_t f) { detector.Feed(s, n, f); });
    eng::testing::BeatPattern pattern(*audio, 0.15);
    auto* step = engine.CreateObject("beat")->AddComponent<BeatStep>();
    step->pattern = &pattern;
    eng::HeadlessDriver driver(engine);
    driver.RunUntil([&] { return step->ticks >= 1000; }, 1 << 20);
    driver.RunFrames(30);
    int64_t end = audio->LiveFrames() - eng::testing::kMarkerFrames;
    auto expected = pattern.Expected(end);
    std::vector<eng::testing::Onset> heard;
    for (auto& o : detector.onsets())
      if (o.frame < end) heard.push_back(o);
    wrong = static_cast<int64_t>(heard.size() > expected.size() ? heard.size() - expected.size()
                                                                : expected.size() - heard.size());
    for (size_t i = 0; i < std::min(heard.size(), expected.size()); ++i) {
      int64_t e = std::llabs(heard[i].frame - expected[i].frame);
      worst = std::max(worst, e);
      wrong += e != 0 || heard[i].slot != expected[i].slot;
    }
    onsets = static_cast<int64_t>(heard.size());
    audio->Detach();
  }
  state.counters["max_onset_error_frames"] = static_cast<double>(worst);
  state.counters["wrong_onsets"] = static_cast<double>(wrong);
  state.counters["onsets"] = static_cast<double>(onsets);
}
BENCHMARK(BM_OnsetErrorOfTheBeatPattern)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
