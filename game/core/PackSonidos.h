#pragma once
// The sound packs the player can choose. The choice is saved by the value's name
// (Nombre(PackSonidos::PackJazz) is "PackJazz").
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class PackSonidos : int32_t {
  PackRetro = 0,
  PackBongo = 1,
  PackBeatbox = 2,
  PackChillHouse = 3,
  PackJazz = 4,
};

template <>
struct NombresDe<PackSonidos> {
  static constexpr std::array<std::string_view, 5> valores{
      "PackRetro", "PackBongo", "PackBeatbox", "PackChillHouse", "PackJazz",
  };
};
static_assert(static_cast<int>(PackSonidos::PackJazz) + 1 == CantidadDe<PackSonidos>());

}  // namespace game
