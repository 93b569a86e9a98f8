// The game's command line: the input is split into arguments at NUL bytes.
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view text = fuzz::Text(data, size);
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\0') {
      args.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
    if (args.size() > 64) break;
  }
  laberinto::GameOptions options;
  std::string error;
  if (!options.Parse(args, &error) && error.empty()) fuzz::Broken("a refused command line says why");
  return 0;
}
