// The window's saved place (read back from the saved settings).
#include <string>

#include "engine/platform/SdlApp.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::WindowPlacement p;
  if (eng::WindowPlacement::Parse(std::string(fuzz::Text(data, size)), &p) && !p.valid())
    fuzz::Broken("a place read back is a valid one");
  return 0;
}
