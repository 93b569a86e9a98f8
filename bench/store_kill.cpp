// The long run of the saved-data kill test: each iteration starts store_writer, kills
// it with SIGKILL at a random moment of its saves, and checks what it left (the file
// loads with no complaint, every key holds a value that was written, no saved value
// went back). Reports kill rounds per second and the saves the writers got through;
// any bad round stops the run with an error. Run longer with --benchmark_min_time=60.
// The writer is looked up in LAB_HELPER_DIR, else in ../tests next to this program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/FileKeyValueStore.h"
#include "tests/helpers/StoreWriterProcess.h"
#include "tests/helpers/StoreWriterText.h"
#include "tests/helpers/TempFolder.h"

namespace {

std::string HelperDir() {
  if (const char* d = std::getenv("LAB_HELPER_DIR"); d && *d) return d;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "tests").string();
}

void BM_KillRound(benchmark::State& state) {
  TempFolder folder;
  const std::string helpers = HelperDir();
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int lastCounter = 0;
  eng::Log::SetStderr(false);
  for (auto _ : state) {
    {
      StoreWriterProcess w(helpers, folder.path(), "w", 0);
      if (w.pid <= 0 || !w.WaitReady(20000)) {
        state.SkipWithError(("cannot start " + helpers + "/store_writer").c_str());
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
      w.Kill();
    }
    eng::LogCapture log;
    eng::FileKeyValueStore s(folder.path());
    std::string why = StoreWriterCheck(s, "w", lastCounter);
    if (!log.Lines().empty()) why = "the store complained: " + log.Lines().front().text;
    if (!why.empty()) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  eng::Log::SetStderr(true);
  state.counters["rounds/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["savedCounter"] = lastCounter;
}
BENCHMARK(BM_KillRound)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
