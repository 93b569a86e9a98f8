/*
 * Turns colour text into a Color: names are tried first, in any letter case, then hex digits,
 * whose count decides the form.
 */
#include "engine/render/Geometry.h"

#include <cctype>
#include <string>

namespace eng {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // -1 marks a character that is no hex digit, which makes Parse reject the whole text.
  return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Named {
    const char* name;
    Color c;
  };
  static const Named names[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"clear", {0, 0, 0, 0}},
  };
  for (auto& n : names)
    if (lower == n.name) return n.c;
  std::string_view h = text;
  if (!h.empty() && h[0] == '#') h.remove_prefix(1);
  // Room for the longest form, rrggbbaa; the loop gives up at a ninth character before writing
  // past the end.
  int v[8];
  for (size_t i = 0; i < h.size(); ++i) {
    if (i >= 8) return std::nullopt;
    v[i] = Hex(h[i]);
    if (v[i] < 0) return std::nullopt;
  }
  // One digit stands for the same digit twice: f is 15 * 17 = 255, and 8 is 8 * 17 = 136, as 88
  // would be.
  if (h.size() == 3) return Color::FromBytes(v[0] * 17, v[1] * 17, v[2] * 17);
  if (h.size() == 6 || h.size() == 8) {
    int a = h.size() == 8 ? v[6] * 16 + v[7] : 255;
    return Color::FromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], a);
  }
  return std::nullopt;
}

}  // namespace eng
