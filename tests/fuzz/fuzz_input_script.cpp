// The input file (--input) and the tests' scripts: the one grammar of input at frames.
#include <string>

#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::InputScript script;
  std::string error;
  bool ok = script.Parse(std::string(fuzz::Text(data, size)), "fuzz.txt", &error);
  if (!ok && error.rfind("fuzz.txt:", 0) != 0) fuzz::Broken("an error names the file and line");
  if (ok) {
    int64_t last = -1;
    for (const auto& e : script.events()) {
      if (e.frame < last) fuzz::Broken("events come in frame order");
      last = e.frame;
    }
  }
  return 0;
}
