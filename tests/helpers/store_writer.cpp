// Writes to the saved-data store in an endless (or bounded) loop, saving after every
// single write the way the game does. The store tests start it, kill it at random
// moments, and check what it left on disk.
//
// Usage: store_writer FOLDER PREFIX ITERATIONS   (ITERATIONS 0 = until killed)
// Keys: PREFIX.counter (int), PREFIX.text (string), PREFIX.half (float). Iteration k
// writes counter = k, then text = StoreWriterText(k), then half = k / 2, saving after
// each. It first finishes the iteration of the counter already on disk, continues
// from there, and prints "ready" once its first new counter is saved.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/FileKeyValueStore.h"
#include "tests/helpers/StoreWriterText.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: store_writer FOLDER PREFIX ITERATIONS\n");
    return 2;
  }
  std::string prefix = argv[2];
  long iterations = std::atol(argv[3]);
  eng::FileKeyValueStore store(argv[1]);
  bool announced = false;
  auto writeRest = [&](int k) {
    store.SetString(prefix + ".text", StoreWriterText(k));
    if (!store.Save()) return false;
    store.SetFloat(prefix + ".half", static_cast<float>(k) * 0.5f);
    return store.Save();
  };
  // Finish the iteration a killed predecessor may have left half done.
  int k = store.GetInt(prefix + ".counter", 0);
  if (k > 0 && !writeRest(k)) return 1;
  for (long n = 0; iterations == 0 || n < iterations; ++n) {
    store.SetInt(prefix + ".counter", ++k);
    if (!store.Save()) return 1;
    if (!announced) {
      std::printf("ready\n");
      std::fflush(stdout);
      announced = true;
    }
    if (!writeRest(k)) return 1;
  }
  return 0;
}
