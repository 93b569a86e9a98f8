#pragma once
// Reads the game's text pixel-art files (".pix"). A file holds a palette and any number
// of pictures; see docs/media.md for the full description. In short:
//
//   # a comment
//   ppu 16                          pixels per world unit for the pictures below
//   palette                         one entry per line: a character and a colour
//     .  none                       (none = transparent; #rgb, #rrggbb, #rrggbbaa)
//     k  #1a1410
//   picture cuerno 4 3 [pivot X Y] [ppu N] [border L B R T]
//     .kk.                          exactly `height` rows of exactly `width` characters
//     kkkk
//     .kk.
//
// Each picture row is one line, indented or not; a row may not contain spaces (use a
// palette character for transparency). A malformed file (unknown character, wrong row
// length, missing rows, a bad colour, a duplicate picture name, a bad number) is reported
// as "<file>:<line>: <reason>" and nothing of that file is kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Geometry.h"

namespace eng {

struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;  // row-major from the top row; 0xRRGGBBAA
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 16;
  int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
  int line = 0;                  // line of its "picture" header
};

class PictureFile {
 public:
  // Parses `text` (named `source` in messages). On failure returns false and sets error.
  static bool Parse(std::string_view text, const std::string& source, std::vector<Picture>* out, std::string* error);
};

}  // namespace eng
