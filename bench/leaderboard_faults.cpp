// The frame rate while the leaderboard's server fails: the game scene in the largest
// room, headless but with the asynchronous HTTP client of play (no frame waits for an
// answer), against the local leaderboard server in each of its fault modes. Every 15
// frames the list is asked for again (the throttle cleared) and a new record posted, so
// requests are always in flight; a run without any request shows the frames' own spread.
// Counters, over the measured frames:
//   median_ms, max_ms      a frame's wall time
//   max_over_median        the worst frame against the median (the goal: under 2)
//   frames_over_2x         frames that took more than twice the median
//   frames_over_33ms       frames longer than one frame of the game's 30 per second
//   requests               requests the client sent
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "LeaderboardServer.h"
#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "game/core/TempoManager.h"
#include "game/services/HighScores.h"
#include "game/ui/SaveManager.h"

namespace {

constexpr const char* kPrivate = "BancoPrivado42";
constexpr const char* kPublic = "0123456789abcdef01234567";

void BM_FramesWhileTheBoardFails(benchmark::State& state) {
  // -1: no request at all, the frames' own spread on this machine.
  const bool quiet = state.range(0) < 0;
  const auto fault = quiet ? lbserver::Fault::None : static_cast<lbserver::Fault>(state.range(0));
  state.SetLabel(quiet ? "no requests" : lbserver::FaultName(fault));
  lbserver::LeaderboardServer server;
  lbserver::LeaderboardServer::Options so;
  so.privateCode = kPrivate;
  so.publicCode = kPublic;
  so.hugeBytes = 32u << 20;
  std::string error;
  if (!server.Start(so, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string settings = (std::filesystem::temp_directory_path() / "laberinto-bench-settings.conf").string();
  std::ofstream(settings) << "leaderboard_url = " << server.Url() << "\nleaderboard_private_code = " << kPrivate
                          << "\nleaderboard_public_code = " << kPublic << "\n";
  laberinto::GameOptions o;
  std::vector<std::string> args = {"--room",   "Sala_10", "--ads",      "none",       "--seed", "3",
                                   "--frames", "1",       "--headless", "--settings", settings};
  if (!o.Parse(args, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  laberinto::GameSession session(o);
  if (!session.Open("bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // As in play: the frame never waits for the network.
  session.engine().services.http->SetCompletesInFrame(false);
  game::TempoManager* tm = game::TempoManager::instance.get();
  game::HighScores* hs = tm ? tm->highscoreManager.get() : nullptr;
  if (!hs || !tm->saveManager) {
    state.SkipWithError("no leaderboard in the scene");
    return;
  }
  tm->saveManager->SetName("Banco");
  server.SetFault(fault);
  for (int i = 0; i < 30; ++i) session.HeadlessFrame();

  std::vector<double> ms;
  int64_t n = 0;
  for (auto _ : state) {
    if (!quiet && n % 15 == 0) {
      hs->timerAntiAbusoDeRefresh = 0;
      hs->DownloadHighscores();
      hs->AddNewHighscore(static_cast<int>(100 + n));
    }
    auto t0 = std::chrono::steady_clock::now();
    session.HeadlessFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ++n;
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double worst = sorted.back();
  state.counters["median_ms"] = median;
  state.counters["max_ms"] = worst;
  state.counters["max_over_median"] = worst / median;
  state.counters["frames_over_2x"] =
      static_cast<double>(std::count_if(ms.begin(), ms.end(), [&](double v) { return v > 2 * median; }));
  state.counters["frames_over_33ms"] =
      static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 1000.0 / 30; }));
  state.counters["requests"] = hs->peticionesEnviadas;
  server.SetFault(lbserver::Fault::None);
  std::filesystem::remove(settings);
}
BENCHMARK(BM_FramesWhileTheBoardFails)
    ->Arg(-1)
    ->DenseRange(static_cast<int>(lbserver::Fault::None), static_cast<int>(lbserver::Fault::Huge))
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
