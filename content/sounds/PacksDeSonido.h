#pragma once
// The game's five sound packs as data assets, in the order the options offer them
// (Retro first: the fallback when the saved choice names no pack on offer). Each pack's
// thirteen clips are rendered from its authored recipes the first time the packs are
// asked for; every later scene load of the process shares the same packs.
#include <vector>

#include "game/rhythm/CrearPackSonidos.h"

namespace content {

const std::vector<game::PackSonidosRef>& PacksDeSonido();

}  // namespace content
