// Pictures in the house's text pixel format (.pix).
#include <string>
#include <vector>

#include "engine/assets/PictureFile.h"
#include "tests/fuzz/FuzzTarget.h"

// Hands the input to the parser as text and checks either outcome: pictures of consistent size, or
// an error that starts with the given name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<eng::Picture> pictures;
  std::string error;
  if (eng::PictureFile::Parse(fuzz::Text(data, size), "fuzz.pix", &pictures, &error)) {
    for (const auto& p : pictures)
      if (p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height))
        fuzz::Broken("a picture has one colour per pixel");
  } else if (error.rfind("fuzz.pix:", 0) != 0) {
    // An empty error lands here too, since it cannot start with the name.
    fuzz::Broken("an error names the file and line");
  }
  return 0;
}
