#pragma once
// Names of the game's enumerations, for saves, logs and state dumps.
//
// Every shared enumeration of the game is a 32-bit signed integer whose values run
// 0, 1, 2, ... without gaps; they are stored, compared as integers and used as array
// indices, so their values never change. Each one declares its names in value order
// by specialising NombresDe<E>; these helpers then turn values into names and back.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

template <class E>
struct NombresDe;  // specialised next to each enumeration: `valores`, names in value order

// The value's name as written in the game's vocabulary ("PackRetro", "Sala_0"); an
// empty view for a value outside the enumeration.
template <class E>
constexpr std::string_view Nombre(E valor) {
  const auto i = static_cast<int64_t>(valor);
  const auto& n = NombresDe<E>::valores;
  return (i >= 0 && i < static_cast<int64_t>(n.size())) ? n[static_cast<size_t>(i)] : std::string_view{};
}

// The value with this exact name (case matters), or nothing.
template <class E>
constexpr std::optional<E> DesdeNombre(std::string_view nombre) {
  const auto& n = NombresDe<E>::valores;
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == nombre) return static_cast<E>(static_cast<int32_t>(i));
  return std::nullopt;
}

// The value with this number, or nothing when the number is not one of its values
// (a damaged save, for instance).
template <class E>
constexpr std::optional<E> DesdeEntero(int64_t numero) {
  if (numero < 0 || numero >= static_cast<int64_t>(NombresDe<E>::valores.size())) return std::nullopt;
  return static_cast<E>(static_cast<int32_t>(numero));
}

// How many values the enumeration has.
template <class E>
constexpr int CantidadDe() {
  return static_cast<int>(NombresDe<E>::valores.size());
}

}  // namespace game
