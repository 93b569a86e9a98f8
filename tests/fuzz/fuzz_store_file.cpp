// The saved-data file (laberinto-store): decoded, and what decodes encodes back to
// the same values.
#include <cmath>
#include <string>

#include "engine/store/StoreFileFormat.h"
#include "tests/fuzz/FuzzTarget.h"

// Makes a round trip through the decoder, the encoder and the decoder again, then compares the two
// sets of values; input refused the first time must leave its set empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::StoreFileFormat::Values values;
  std::string error;
  if (!eng::StoreFileFormat::Decode(fuzz::Text(data, size), values, error)) {
    if (!values.empty()) fuzz::Broken("a damaged file gives no values");
    return 0;
  }
  eng::StoreFileFormat::Values again;
  if (!eng::StoreFileFormat::Decode(eng::StoreFileFormat::Encode(values), again, error))
    fuzz::Broken("what was read is written back readable");
  if (again.size() != values.size()) fuzz::Broken("written back, every value stays");
  // The sizes are equal by now, so finding every key of the first set in the second leaves no room
  // for an extra one.
  for (const auto& [key, value] : values) {
    auto it = again.find(key);
    if (it == again.end() || it->second.index() != value.index()) fuzz::Broken("written back, every value stays");
    if (const float* f = std::get_if<float>(&value)) {
      float g = std::get<float>(it->second);
      // NaN never equals itself, so a NaN only has to come back as some NaN; 0 and -0 compare
      // equal.
      if (std::isnan(*f) ? !std::isnan(g) : *f != g) fuzz::Broken("a float reads back the same");
    } else if (it->second != value) {
      fuzz::Broken("written back, every value stays");
    }
  }
  return 0;
}
