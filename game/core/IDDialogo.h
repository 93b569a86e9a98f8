#pragma once
// The scripted dialogues. A room that starts no dialogue holds None.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class IDDialogo : int32_t {
  None = 0,
  Olimpo = 1,
  TeseoPresentacion = 2,
  SalaLaser = 3,
  Revivir = 4,
  Pseudologo = 5,
  Grimorio = 6,
  SkipIntro = 7,
};

template <>
struct NombresDe<IDDialogo> {
  static constexpr std::array<std::string_view, 8> valores{
      "None", "Olimpo", "TeseoPresentacion", "SalaLaser", "Revivir", "Pseudologo", "Grimorio", "SkipIntro",
  };
};
static_assert(static_cast<int>(IDDialogo::SkipIntro) + 1 == CantidadDe<IDDialogo>());

}  // namespace game
