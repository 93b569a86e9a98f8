// What the animated capture costs a frame, in the largest room (Sala_10) played headless:
//   BM_CaptureHeadless   one frame of play, drawn into pixels by the software renderer and
//                        appended to the GIF (what --headless --record-gif does a frame)
//   BM_EncodeFrame       the encoder alone, over 90 frames of that room taken beforehand
//                        (what a window's capture adds to a frame after reading it back)
// The time column is a frame's cost. Counters: kb_per_frame (the GIF's bytes a frame)
// and fps_of_capture (frames a second the capture keeps up with; 30 is real time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/render/GifWriter.h"
#include "engine/render/Renderer.h"

namespace {

std::string Scratch(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/laberinto-bench-" + name + ".gif";
}

laberinto::GameOptions Options(const std::string& gif) {
  laberinto::GameOptions o;
  std::string error;
  if (!o.Parse({"--headless", "--room", "Sala_10", "--ads", "none", "--seed", "3", "--frames", "100000000",
                "--record-gif", "100000", gif},
               &error))
    std::abort();
  return o;
}

void Report(benchmark::State& state, int64_t bytes) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["kb_per_frame"] = static_cast<double>(bytes) / 1024.0 / frames;
  state.counters["ms_per_frame"] =
      benchmark::Counter(frames / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["fps_of_capture"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

void BM_CaptureHeadless(benchmark::State& state) {
  const std::string path = Scratch("capture");
  laberinto::GameSession session(Options(path));
  std::string error;
  if (!session.Open("bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Engine& engine = session.engine();
  eng::GifWriter gif;
  eng::PixelImage frame;
  for (auto _ : state) {
    session.HeadlessFrame();
    session.DrawHeadless();
    if (!engine.services.render->ReadPixels(&frame)) {
      state.SkipWithError("no pixels headless");
      return;
    }
    if (!gif.open() && !gif.Open(path, frame.width, frame.height, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (!gif.AddFrame(frame, 3, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  Report(state, gif.bytesWritten());
  gif.Close(&error);
  std::remove(path.c_str());
}
BENCHMARK(BM_CaptureHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_EncodeFrame(benchmark::State& state) {
  const std::string path = Scratch("encode");
  std::vector<eng::PixelImage> frames;
  {
    laberinto::GameSession session(Options(path));
    std::string error;
    if (!session.Open("bench", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < 90; ++i) {
      session.HeadlessFrame();
      session.DrawHeadless();
      frames.emplace_back();
      if (!session.engine().services.render->ReadPixels(&frames.back())) {
        state.SkipWithError("no pixels headless");
        return;
      }
    }
  }
  eng::GifWriter gif;
  std::string error;
  if (!gif.Open(path, frames[0].width, frames[0].height, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  size_t i = 0;
  for (auto _ : state) {
    if (!gif.AddFrame(frames[i++ % frames.size()], 3, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  Report(state, gif.bytesWritten());
  gif.Close(&error);
  std::remove(path.c_str());
}
BENCHMARK(BM_EncodeFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
