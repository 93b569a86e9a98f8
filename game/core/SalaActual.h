#pragma once
// A room (Sala_<n>) or corridor (Pasillo_<from>_<to>, the room it leaves first) of the
// labyrinth. Along the main way values grow, so comparing them tells which areas lie
// behind the player; the side branch from Sala_5 (Pasillo_5_100, Sala_100) comes last.
// Stored in saves by number.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class SalaActual : int32_t {
  Ninguna = 0,  // none
  Olimpo = 1,   // the intro area
  Sala_0 = 2,
  Pasillo_0_1 = 3,
  Sala_1 = 4,
  Pasillo_1_2 = 5,
  Sala_2 = 6,
  Pasillo_2_3 = 7,
  Sala_3 = 8,
  Pasillo_3_4 = 9,
  Sala_4 = 10,
  Pasillo_4_5 = 11,
  Sala_5 = 12,
  Pasillo_5_6 = 13,
  Sala_6 = 14,
  Pasillo_6_7 = 15,
  Sala_7 = 16,
  Pasillo_7_8 = 17,
  Sala_8 = 18,
  Pasillo_8_9 = 19,
  Sala_9 = 20,
  Pasillo_9_10 = 21,
  Sala_10 = 22,
  Pasillo_10_11 = 23,
  Pasillo_5_100 = 24,
  Sala_100 = 25,
};

template <>
struct NombresDe<SalaActual> {
  static constexpr std::array<std::string_view, 26> valores{
      "Ninguna",      "Olimpo",      "Sala_0",        "Pasillo_0_1",   "Sala_1",      "Pasillo_1_2", "Sala_2",
      "Pasillo_2_3",  "Sala_3",      "Pasillo_3_4",   "Sala_4",        "Pasillo_4_5", "Sala_5",      "Pasillo_5_6",
      "Sala_6",       "Pasillo_6_7", "Sala_7",        "Pasillo_7_8",   "Sala_8",      "Pasillo_8_9", "Sala_9",
      "Pasillo_9_10", "Sala_10",     "Pasillo_10_11", "Pasillo_5_100", "Sala_100",
  };
};
static_assert(static_cast<int>(SalaActual::Sala_100) + 1 == CantidadDe<SalaActual>());

}  // namespace game
