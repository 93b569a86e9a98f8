/*
 * Holds three fixed tables of names and numbers, each built on first use and kept for the rest of
 * the run, with a linear search in each direction and two range tests on rune numbers.
 */
#include "content/world/RoomNames.h"

namespace content::RoomNames {

const std::vector<Name>& Areas() {
  static const std::vector<Name> t = {
      {"Ninguna", 0},      {"Olimpo", 1},        {"Sala_0", 2},       {"Pasillo_0_1", 3},    {"Sala_1", 4},
      {"Pasillo_1_2", 5},  {"Sala_2", 6},        {"Pasillo_2_3", 7},  {"Sala_3", 8},         {"Pasillo_3_4", 9},
      {"Sala_4", 10},      {"Pasillo_4_5", 11},  {"Sala_5", 12},      {"Pasillo_5_6", 13},   {"Sala_6", 14},
      {"Pasillo_6_7", 15}, {"Sala_7", 16},       {"Pasillo_7_8", 17}, {"Sala_8", 18},        {"Pasillo_8_9", 19},
      {"Sala_9", 20},      {"Pasillo_9_10", 21}, {"Sala_10", 22},     {"Pasillo_10_11", 23}, {"Pasillo_5_100", 24},
      {"Sala_100", 25},
  };
  return t;
}

const std::vector<Name>& Runes() {
  static const std::vector<Name> t = {
      {"Empty", 0}, {"Fire", 1},  {"Fatuo", 2},   {"Laser", 3},      {"Slime", 4},   {"Vampiro", 5},
      {"Arana", 6}, {"Teseo", 7}, {"Pinchos", 8}, {"Pseudologo", 9}, {"Random", 10},
  };
  return t;
}

const std::vector<Name>& Dialogues() {
  static const std::vector<Name> t = {
      {"None", 0},    {"Olimpo", 1},     {"TeseoPresentacion", 2}, {"SalaLaser", 3},
      {"Revivir", 4}, {"Pseudologo", 5}, {"Grimorio", 6},          {"SkipIntro", 7},
  };
  return t;
}

// The match is exact, so "fire" finds nothing. Test the optional itself, not its number: "Ninguna"
// is found with the value 0.
std::optional<int> Find(const std::vector<Name>& table, std::string_view name) {
  for (const Name& n : table)
    if (name == n.name) return n.value;
  return std::nullopt;
}

std::string NameOf(const std::vector<Name>& table, int value) {
  for (const Name& n : table)
    if (n.value == value) return n.name;
  // A value such as 42 comes back as "42", which Find will not turn into a number again.
  return std::to_string(value);
}

// Runes 7 and 9 fail here but pass IsPlaceableFamily; 0 and 10 fail both.
bool IsSpawnableFamily(int rune) { return (rune >= 1 && rune <= 6) || rune == kPinchos; }

bool IsPlaceableFamily(int rune) { return rune >= 1 && rune <= 9; }

}  // namespace content::RoomNames
