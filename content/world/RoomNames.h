#pragma once
// The names a room file uses for the game's shared values: areas, runes (sound
// families) and dialogues, with the numbers the game stores and compares. A room file
// speaks the same words as the rest of the game, so "Pasillo_1_2" or "Fire" in a file
// mean exactly the value of that name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content::RoomNames {

struct Name {
  const char* name;
  int value;
};

// Every area of the labyrinth, "Ninguna" and "Olimpo" included.
const std::vector<Name>& Areas();
// Every rune, "Empty" and "Random" included.
const std::vector<Name>& Runes();
// Every scripted dialogue, "None" included.
const std::vector<Name>& Dialogues();

std::optional<int> Find(const std::vector<Name>& table, std::string_view name);
// The name of a value, or the number in decimal when the table has none.
std::string NameOf(const std::vector<Name>& table, int value);

// Rune values the game gives special meaning to.
constexpr int kEmpty = 0;
constexpr int kFatuo = 2;  // the wisps, whose volley the room checker measures
constexpr int kTeseo = 7;
constexpr int kPinchos = 8;
constexpr int kPseudologo = 9;
constexpr int kRandom = 10;
// Area values.
constexpr int kNinguna = 0;
constexpr int kOlimpo = 1;

// Families the spawner can bring into a room on its own: those with an enemy template
// that the thread's thresholds may ask for. Theseus is the arena's one boss and
// Pseudologos only comes when summoned, so neither belongs in a room's spawnable list.
bool IsSpawnableFamily(int rune);
// Families that can stand on a tile placed by hand: every family with an enemy template.
bool IsPlaceableFamily(int rune);

}  // namespace content::RoomNames
