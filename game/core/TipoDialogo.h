#pragma once
// The kind of the current dialogue line.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class TipoDialogo : int32_t {
  None = 0,
  Chat = 1,
  Input = 2,  // the player types a text
  SiNo = 3,   // yes/no buttons
};

template <>
struct NombresDe<TipoDialogo> {
  static constexpr std::array<std::string_view, 4> valores{
      "None",
      "Chat",
      "Input",
      "SiNo",
  };
};
static_assert(static_cast<int>(TipoDialogo::SiNo) + 1 == CantidadDe<TipoDialogo>());

}  // namespace game
