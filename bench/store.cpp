// What the saved-data store costs: the game saves after every single write, so one
// save of one changed value (a flushed temporary file, the backup link, the rename and
// the folder flush) is the figure that matters; opening and the text form come next.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/store/FileKeyValueStore.h"
#include "engine/store/StoreFileFormat.h"
#include "tests/helpers/TempFolder.h"

namespace {

// The keys the game keeps, with values of a realistic size.
void FillLikeTheGame(eng::KeyValueStore& s) {
  s.SetString("nickname", "Ariadna");
  s.SetInt("record", 1234);
  s.SetString("PackSonido", "PackRetro");
  s.SetInt("Volumen", 5);
  s.SetInt("TiempoJugado", 125);
  s.SetInt("MaxTiempoSesion", 40);
  s.SetString("FechaInicio", "20240305");
  s.SetString("GrimoriosDesbloqueados", "-1_1_3_5_7_9_11_13_");
  s.SetInt("UltimoGrimorioUsado", 13);
  s.SetInt("HiloUltimoGrimorioUsado", 310);
  s.SetInt("UltimoPasilloPisado", 15);
  s.SetInt("HiloUltimoPasilloUsado", 352);
  s.SetInt("PermiteContinuarEntreSesiones", 1);
  s.SetInt("BannerActivo", 0);
  s.SetInt("PosCruceta", 2);
  s.SetInt("PrivacyPolicy", 1);
}

void BM_SaveOneChange(benchmark::State& state) {
  TempFolder dir;
  eng::FileKeyValueStore s(dir.path());
  FillLikeTheGame(s);
  s.Save();
  int i = 0;
  for (auto _ : state) {
    s.SetInt("record", ++i);
    if (!s.Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveOneChange)->Unit(benchmark::kMillisecond);

void BM_SaveNothingChanged(benchmark::State& state) {
  TempFolder dir;
  eng::FileKeyValueStore s(dir.path());
  FillLikeTheGame(s);
  s.Save();
  for (auto _ : state) benchmark::DoNotOptimize(s.Save());
}
BENCHMARK(BM_SaveNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_Open(benchmark::State& state) {
  TempFolder dir;
  {
    eng::FileKeyValueStore s(dir.path());
    FillLikeTheGame(s);
    s.Save();
  }
  for (auto _ : state) {
    eng::FileKeyValueStore s(dir.path());
    benchmark::DoNotOptimize(s.GetInt("record"));
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

void BM_EncodeDecode(benchmark::State& state) {
  eng::StoreFileFormat::Values v;
  for (int i = 0; i < state.range(0); ++i) v["key" + std::to_string(i)] = std::string(40, 'a' + i % 26);
  std::string error;
  for (auto _ : state) {
    std::string text = eng::StoreFileFormat::Encode(v);
    eng::StoreFileFormat::Values back;
    benchmark::DoNotOptimize(eng::StoreFileFormat::Decode(text, back, error));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(eng::StoreFileFormat::Encode(v).size()));
}
BENCHMARK(BM_EncodeDecode)->Arg(16)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
