#pragma once
// The kind of an enemy entity: it selects the registry list that holds the entity and
// the pool that recycles it.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class TipoEntidadEnemiga : int32_t {
  Enemigo = 0,  // TempoManager::listaEnemigos
  Bala = 1,     // TempoManager::listaBalas (bullets, laser segments)
  Bat = 2,      // TempoManager::listaBats
  Trampa = 3,   // TempoManager::listaTrampas (traps)
};

template <>
struct NombresDe<TipoEntidadEnemiga> {
  static constexpr std::array<std::string_view, 4> valores{
      "Enemigo",
      "Bala",
      "Bat",
      "Trampa",
  };
};
static_assert(static_cast<int>(TipoEntidadEnemiga::Trampa) + 1 == CantidadDe<TipoEntidadEnemiga>());

}  // namespace game
