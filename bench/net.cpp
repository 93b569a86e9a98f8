// What the HTTP client costs the frame: one Update with nothing in flight, and with
// requests waiting on a server that does not answer (the frame must stay cheap while
// the network stalls); and a whole local request from Get to its callback.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/net/CurlHttpClient.h"
#include "tests/helpers/TestHttpServer.h"

namespace {

void BM_UpdateIdle(benchmark::State& state) {
  eng::CurlHttpClient client;
  for (auto _ : state) client.Update();
}
BENCHMARK(BM_UpdateIdle);

void BM_UpdateWhileStalled(benchmark::State& state) {
  TestHttpServer server;
  eng::CurlHttpClient client;
  eng::HttpRequestOptions o;
  o.totalTimeoutMs = 600000;
  for (int i = 0; i < state.range(0); ++i)
    client.Get(
        server.Url("/stall"), [](const eng::HttpResponse&) {}, o);
  for (int i = 0; i < 50; ++i) {  // let the connections open
    client.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) client.Update();
  state.counters["inFlight"] = static_cast<double>(client.inFlight());
}
BENCHMARK(BM_UpdateWhileStalled)->Arg(1)->Arg(8);

void BM_LocalRequest(benchmark::State& state) {
  TestHttpServer server;
  eng::CurlHttpClient client;
  std::string url = server.Url("/ok");
  for (auto _ : state) {
    bool done = false;
    client.Get(url, [&](const eng::HttpResponse&) { done = true; });
    while (!done) client.Update();
  }
}
BENCHMARK(BM_LocalRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
