#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace eng {

namespace {

std::string Match(const char* pattern, const char* wantFamily) {
  std::string out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return out;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  if (m) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)) == wantFamily)
      out = reinterpret_cast<char*>(file);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  std::error_code ec;
  if (!out.empty() && !std::filesystem::is_regular_file(out, ec)) out.clear();
  return out;
}

std::string Known(const char* path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : "";
}

}  // namespace

bool FontLocator::Find(Fonts* out, std::string* error) {
  // The files of Debian's fonts-dejavu-core where it puts them; fontconfig (whose start
  // reads some seventy configuration files and the font caches) only where they are not.
  out->regular = Known("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  out->bold = Known("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  if (out->regular.empty() || out->bold.empty()) {
    if (out->regular.empty()) out->regular = Match("DejaVu Sans:style=Book", "DejaVu Sans");
    if (out->bold.empty()) out->bold = Match("DejaVu Sans:bold", "DejaVu Sans");
    // Only the file names are kept: fontconfig's configuration and caches can go.
    FcFini();
  }
  if (out->bold.empty()) out->bold = out->regular;
  if (out->regular.empty()) {
    if (error)
      *error =
          "the font DejaVu Sans was not found (asked fontconfig, then looked in /usr/share/fonts/truetype/dejavu/); "
          "install the Debian package fonts-dejavu-core (tools/setup does)";
    return false;
  }
  return true;
}

}  // namespace eng
