// What a second of play costs: the game scene in the largest room (Sala_10), run the
// way the binary runs it, headless and in a real window (with a display; under Xvfb
// the window is drawn by the software rasteriser), and the start-up from nothing to
// the first drawn frame. Counters:
//   fps                    frames per second of real time the machine could run
//   times_real_time        fps over the game's own 30 frames a second
//   cpu_per_play_second    CPU seconds this process spends for each second of play
//                          (30 frames; the X server's own work is not counted)
//   startup_ms             options to the first drawn frame (engine, services, assets,
//                          sound packs, the scene's build, one frame, its drawing)
//   peak_rss_mb            the process's peak resident memory so far
// bench/game_run.sh runs it under Xvfb and also measures the real binary's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlApp.h"

namespace {

constexpr const char* kLargestRoom = "Sala_10";

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

laberinto::GameOptions Options(bool headless, int64_t frames, const char* room = kLargestRoom) {
  laberinto::GameOptions o;
  std::string error;
  std::vector<std::string> args = {"--room", room, "--ads", "none", "--seed", "3", "--frames", std::to_string(frames)};
  if (headless) args.push_back("--headless");
  if (!o.Parse(args, &error)) std::abort();
  return o;
}

// Frames of play in the largest room; the minotaur stands where the room puts him and
// the beat, the track and the drawing run as in a game.
void BM_PlayHeadless(benchmark::State& state) {
  laberinto::GameSession session(Options(true, 1));
  std::string error;
  if (!session.Open("bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) session.HeadlessFrame();  // past the first beats
  double cpu0 = CpuSeconds();
  auto wall0 = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    session.HeadlessFrame();
    ++frames;
  }
  double cpu = CpuSeconds() - cpu0;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  state.counters["fps"] = static_cast<double>(frames) / wall;
  state.counters["times_real_time"] = static_cast<double>(frames) / wall / 30.0;
  state.counters["cpu_per_play_second"] = cpu / (static_cast<double>(frames) / 30.0);
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_PlayHeadless)->Unit(benchmark::kMicrosecond);

// The same with the picture built every frame, as a window draws it (or a screenshot or
// a test of the draw list asks for it), in the two largest rooms with their shooters,
// bats and traps on the board: the cost of a drawn frame, the draw list included (its
// pictures' corners are kept while nothing moves, the scene's cameras and renderers
// until the scene changes).
void BM_PlayHeadlessDrawn(benchmark::State& state, const char* room) {
  laberinto::GameSession session(Options(true, 1, room));
  std::string error;
  if (!session.Open("bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) session.HeadlessFrame();
  auto wall0 = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    session.HeadlessFrame();
    benchmark::DoNotOptimize(session.DrawHeadless());
    ++frames;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  state.counters["fps"] = static_cast<double>(frames) / wall;
  state.counters["times_real_time"] = static_cast<double>(frames) / wall / 30.0;
}
BENCHMARK_CAPTURE(BM_PlayHeadlessDrawn, Sala_10, "Sala_10")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayHeadlessDrawn, Sala_100, "Sala_100")->Unit(benchmark::kMicrosecond);

// The same in a window, unpaced: each iteration is one run of 30 frames (a second of
// play) through the window runner, drawing included.
void BM_PlayWindowed(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display (run bench/game_run.sh, which starts Xvfb)");
    return;
  }
  laberinto::GameSession session(Options(false, 30));
  std::string error;
  if (!session.Open("bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  double cpu = 0, wall = 0;
  int64_t seconds = 0;
  for (auto _ : state) {
    // The registry asks for 30 frames a second when it starts; the measure wants none.
    session.engine().time.targetFrameRate = 1000000;
    double cpu0 = CpuSeconds();
    auto wall0 = std::chrono::steady_clock::now();
    session.window()->Run();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    cpu += CpuSeconds() - cpu0;
    ++seconds;
  }
  state.counters["fps"] = static_cast<double>(seconds * 30) / wall;
  state.counters["cpu_per_play_second"] = cpu / static_cast<double>(seconds);
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_PlayWindowed)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the options to the first drawn frame.
void BM_StartUpToFirstFrame(benchmark::State& state, bool headless) {
  if (!headless && !HaveDisplay()) {
    state.SkipWithError("no display (run bench/game_run.sh, which starts Xvfb)");
    return;
  }
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    laberinto::GameSession session(Options(headless, 1));
    std::string error;
    if (!session.Open("bench", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (headless)
      session.HeadlessFrame();
    else
      session.window()->Run();  // one frame, drawn and presented
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++n;
  }
  state.counters["startup_ms"] = total / static_cast<double>(n);
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, headless, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, windowed, false)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
