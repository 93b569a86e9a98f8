/*
 * Counts the bytes that are not UTF-8 continuation bytes, so "é" counts once.
 */
#include "engine/render/TextMeasurer.h"

namespace eng {

float FixedWidthMeasurer::Width(std::string_view utf8, float size, bool bold) {
  int points = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++points;
  return points * size * (bold ? 0.55f : 0.5f);
}

}  // namespace eng
