/*
 * Walks the text of a ".pix" file line by line through a small state machine and builds Picture
 * records. Between pictures it accepts ppu, palette and picture lines; after a picture header it
 * takes exactly as many pixel rows as the header promised. Palette and ppu carry on down the text,
 * so they must stand before the pictures that use them. Pictures gather in a local list and reach
 * the caller's vector once the whole text has parsed.
 */
#include "engine/assets/PictureFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/OutsideText.h"

namespace eng {

namespace {

// A word of the file in a message: in double quotes, control bytes escaped, cut short.
std::string Q(std::string_view text) { return Quoted(text, 40, '"'); }

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  std::string x;
  while (in >> x) w.push_back(x);
  return w;
}

// The whole word must be a number, so "16px" fails at the "p". Overflow comes back infinite and
// "nan" parses, so isfinite turns both away. `out` is written even on failure.
bool ToFloat(const std::string& s, float* out) {
  char* end = nullptr;
  *out = std::strtof(s.c_str(), &end);
  return !s.empty() && *end == '\0' && std::isfinite(*out);
}

bool ToInt(const std::string& s, int* out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // strtol alone would take a sign, so the first character must be a digit. A number too big for
  // long is clamped to the largest long and then fails the 4096 limit.
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0])) || *end != '\0' || v < 0 || v > 4096) return false;
  *out = static_cast<int>(v);
  return true;
}

// The white space a line is trimmed of is the very white space its words are split at
// (every kind, vertical tab and form feed included), so a trimmed line that is not
// empty always has a first word.
constexpr const char* kWhiteSpace = " \t\n\v\f\r";

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(kWhiteSpace);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(kWhiteSpace);
  return s.substr(a, b - a + 1);
}

}  // namespace

bool PictureFile::Parse(std::string_view text, const std::string& source, std::vector<Picture>* out,
                        std::string* error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = source + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  std::map<char, uint32_t> palette;
  std::vector<Picture> pics;
  std::set<std::string> names;
  float ppu = 16;
  enum class Mode { Top, Palette, Rows } mode = Mode::Top;
  int rowsLeft = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    std::string t = Trim(line);
    // Rows are handled before blank lines and comments: inside a picture a line starting with "#"
    // is read as pixels, and an empty line is an error.
    if (mode == Mode::Rows) {
      if (t.empty())
        return fail("picture " + Q(pics.back().name) + " needs " + std::to_string(rowsLeft) + " more rows");
      Picture& p = pics.back();
      if (static_cast<int>(t.size()) != p.width)
        return fail("row of " + std::to_string(t.size()) + " characters in picture " + Q(p.name) + ", which is " +
                    std::to_string(p.width) + " wide");
      for (char c : t) {
        auto it = palette.find(c);
        if (it == palette.end()) return fail("character " + Quoted(std::string(1, c)) + " is not in the palette");
        // Colours are resolved as the row is read, so a palette entry changed further down affects
        // later pictures alone.
        p.rgba.push_back(it->second);
      }
      if (--rowsLeft == 0) mode = Mode::Top;
      continue;
    }
    if (t.empty() || t[0] == '#') continue;
    auto w = Words(t);
    if (w[0] == "palette") {
      if (w.size() != 1) return fail("\"palette\" stands alone on its line");
      mode = Mode::Palette;
      continue;
    }
    if (w[0] == "ppu") {
      float v;
      if (w.size() != 2 || !ToFloat(w[1], &v) || !(v > 0)) return fail("expected: ppu <pixels per unit>");
      ppu = v;
      mode = Mode::Top;
      continue;
    }
    if (w[0] == "picture") {
      if (w.size() < 4) return fail("expected: picture <name> <width> <height> [pivot X Y] [ppu N] [border L B R T]");
      Picture p;
      p.name = w[1];
      p.line = lineNo;
      p.pixelsPerUnit = ppu;
      if (!ToInt(w[2], &p.width) || !ToInt(w[3], &p.height) || p.width == 0 || p.height == 0)
        return fail("bad picture size " + Q(w[2] + " " + w[3]) + " (1 to 4096 pixels)");
      // Options move i past their own words: 3 for pivot, 2 for ppu, 5 for border. One that is
      // short of values, such as "pivot 0.5" at the end of the line, fails its bounds test and is
      // reported as unexpected.
      for (size_t i = 4; i < w.size();) {
        if (w[i] == "pivot" && i + 2 < w.size()) {
          if (!ToFloat(w[i + 1], &p.pivot.x) || !ToFloat(w[i + 2], &p.pivot.y)) return fail("bad pivot");
          i += 3;
        } else if (w[i] == "ppu" && i + 1 < w.size()) {
          if (!ToFloat(w[i + 1], &p.pixelsPerUnit) || !(p.pixelsPerUnit > 0)) return fail("bad ppu");
          i += 2;
        } else if (w[i] == "border" && i + 4 < w.size()) {
          for (int k = 0; k < 4; ++k)
            if (!ToInt(w[i + 1 + static_cast<size_t>(k)], &p.border[k])) return fail("bad border");
          // Opposite borders may meet but not overlap: in a picture 16 wide, left 8 and right 8
          // pass, 8 and 9 fail.
          if (p.border[0] + p.border[2] > p.width || p.border[1] + p.border[3] > p.height)
            return fail("border wider than the picture");
          i += 5;
        } else {
          return fail("unexpected " + Q(w[i]) + " in the picture header");
        }
      }
      if (!names.insert(p.name).second) return fail("picture " + Q(p.name) + " is defined twice");
      p.rgba.reserve(static_cast<size_t>(p.width * p.height));
      pics.push_back(std::move(p));
      rowsLeft = pics.back().height;
      mode = Mode::Rows;
      continue;
    }
    if (mode == Mode::Palette) {
      if (w.size() != 2 || w[0].size() != 1) return fail("palette entries are: <one character> <colour>");
      char key = w[0][0];
      uint32_t v;
      if (w[1] == "none" || w[1] == "transparent") {
        v = 0;
      } else {
        std::string h = w[1][0] == '#' ? w[1].substr(1) : std::string();
        // Short forms are widened to eight digits: "#abc" becomes "aabbcc", then "aabbccff",
        // giving 0xAABBCCFF. A colour without "#" leaves h empty.
        if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
        if (h.size() == 6) h += "ff";
        char* end = nullptr;
        unsigned long x = h.size() == 8 ? std::strtoul(h.c_str(), &end, 16) : 0;
        // The length test must come first: `end` is still null when strtoul was not run.
        if (h.size() != 8 || *end != '\0') return fail("bad colour " + Q(w[1]) + " (#rgb, #rrggbb, #rrggbbaa or none)");
        v = static_cast<uint32_t>(x);
      }
      palette[key] = v;
      continue;
    }
    return fail("unexpected " + Q(w[0]) + " (expected palette, ppu or picture)");
  }
  if (mode == Mode::Rows) {
    // Moves past the last line, so the message points to where the missing row should begin.
    ++lineNo;
    return fail("picture " + Q(pics.back().name) + " ends early: " + std::to_string(rowsLeft) + " rows missing");
  }
  for (auto& p : pics) out->push_back(std::move(p));
  return true;
}

}  // namespace eng
