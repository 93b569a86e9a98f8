#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/StoreValues.h"

namespace eng {

// The text form of the saved data: one value per line, a header naming the format and
// a closing line with the number of entries and a CRC-32 of everything before it, so
// a file cut short or altered anywhere is recognised as damaged instead of being read
// as a smaller set of values.
//
//   laberinto-store 1
//   i record 120
//   f volume 0.5
//   s nickname Ariadna%20de%20Creta
//   end 3 1a2b3c4d
//
// Keys and strings are escaped byte by byte (%XX for '%', space, control bytes and
// DEL); other bytes, UTF-8 included, are written as they are. Floats use the shortest
// text that reads back to the same float, independent of the process locale.
class StoreFileFormat {
 public:
  using Value = StoreValue;
  using Values = StoreValues;

  static std::string Encode(const Values& values);
  // Fills `out` and returns true for a whole, intact file; otherwise returns false,
  // leaves `out` empty and says what is wrong in `error` (with the line number).
  static bool Decode(std::string_view text, Values& out, std::string& error);

  static std::string Escape(std::string_view raw);
  static bool Unescape(std::string_view text, std::string& out);
  static uint32_t Crc32(std::string_view data);
};

}  // namespace eng
