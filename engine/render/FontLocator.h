#pragma once
// Finds the game's font files: DejaVu Sans (regular and bold, from the Debian package
// fonts-dejavu-core) at the package's known path, else through fontconfig. The font
// covers the Spanish letters (á é í ó ú ü ñ, ¿ ¡) and the rest of Latin-1.
#include <string>

namespace eng {

class FontLocator {
 public:
  struct Fonts {
    std::string regular, bold;
  };
  // False with a message naming what was looked for and where, when no usable file exists.
  static bool Find(Fonts* out, std::string* error);
};

}  // namespace eng
