#pragma once
// The sound family of a beat and of an enemy family: its rune. The rune track holds
// one per beat of the stanza and every enemy carries one. Fire..Pinchos (1..8) each have
// a clip in a sound pack; Empty, Pseudologo and Random sound nothing. Random is only a
// placeholder, resolved to one of the current room's spawnable families (or Empty).
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class TipoSonido : int32_t {
  Empty = 0,  // no family acts on this beat
  Fire = 1,
  Fatuo = 2,  // will-o'-the-wisp
  Laser = 3,
  Slime = 4,
  Vampiro = 5,
  Arana = 6,       // spider
  Teseo = 7,       // the boss of the first room
  Pinchos = 8,     // spike traps
  Pseudologo = 9,  // the chasing spirit; no beat sound
  Random = 10,     // placeholder for a spawnable family of the room
};

template <>
struct NombresDe<TipoSonido> {
  static constexpr std::array<std::string_view, 11> valores{
      "Empty", "Fire", "Fatuo", "Laser", "Slime", "Vampiro", "Arana", "Teseo", "Pinchos", "Pseudologo", "Random",
  };
};
static_assert(static_cast<int>(TipoSonido::Random) + 1 == CantidadDe<TipoSonido>());

}  // namespace game
