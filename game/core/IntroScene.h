/*
 * Numbers the intro's steps and pairs each with its name for lookup.
 */
#pragma once
// The step of the Olympus intro.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class IntroScene : int32_t {
  Ninguno = 0,
  Puente = 1,
  Charla = 2,
  ColocateDerecha = 3,
  PactoConHera = 4,
};

template <>
struct NombresDe<IntroScene> {
  static constexpr std::array<std::string_view, 5> valores{
      "Ninguno", "Puente", "Charla", "ColocateDerecha", "PactoConHera",
  };
};
// A step added after PactoConHera must take its place here, so that a missing name is caught.
static_assert(static_cast<int>(IntroScene::PactoConHera) + 1 == CantidadDe<IntroScene>());

}  // namespace game
