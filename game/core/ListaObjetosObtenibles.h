#pragma once
// The items the new-item panel can present.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class ListaObjetosObtenibles : int32_t {
  Nulo = 0,  // no item
  Hilo = 1,  // the thread
};

template <>
struct NombresDe<ListaObjetosObtenibles> {
  static constexpr std::array<std::string_view, 2> valores{
      "Nulo",
      "Hilo",
  };
};
static_assert(static_cast<int>(ListaObjetosObtenibles::Hilo) + 1 == CantidadDe<ListaObjetosObtenibles>());

}  // namespace game
