// Sets saved values in a data folder's store before a run of the game, the way a
// player's earlier sessions would have left them, for end-to-end runs that start from
// a given progress.
//
// Usage: store_set FOLDER i:KEY=NUMBER s:KEY=TEXT ...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store/FileKeyValueStore.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: store_set FOLDER i:KEY=NUMBER s:KEY=TEXT ...\n");
    return 2;
  }
  eng::FileKeyValueStore store(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const size_t igual = a.find('=');
    if (a.size() < 3 || a[1] != ':' || igual == std::string::npos || (a[0] != 'i' && a[0] != 's')) {
      std::fprintf(stderr, "store_set: %s: expected i:KEY=NUMBER or s:KEY=TEXT\n", a.c_str());
      return 2;
    }
    const std::string clave = a.substr(2, igual - 2);
    const std::string valor = a.substr(igual + 1);
    if (a[0] == 'i') {
      char* fin = nullptr;
      const long n = std::strtol(valor.c_str(), &fin, 10);
      if (valor.empty() || *fin != '\0') {
        std::fprintf(stderr, "store_set: %s: not a whole number\n", a.c_str());
        return 2;
      }
      store.SetInt(clave, static_cast<int>(n));
    } else {
      store.SetString(clave, valor);
    }
  }
  if (!store.Save()) {
    std::fprintf(stderr, "store_set: %s: the store could not be saved\n", argv[1]);
    return 1;
  }
  return 0;
}
