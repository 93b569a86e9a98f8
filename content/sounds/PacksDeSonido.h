#pragma once
// The game's five sound packs as data assets, in the order the options offer them
// (Retro first: the fallback when the saved choice names no pack on offer). Each pack's
// thirteen clips are rendered from its authored recipes the first time the packs are
// asked for; every later scene load of the process shares the same packs.
//
// Start-up renders them ahead, one helper thread a pack, while the window and its
// renderer are made (PrepararPacksDeSonido); the first PacksDeSonido() then waits for
// any pack still rendering, so no pack is ever used half made. Rendering is arithmetic
// on fixed seeds: a pack is the same, sample for sample, on any thread.
#include <vector>

#include "game/rhythm/CrearPackSonidos.h"

namespace content {

const std::vector<game::PackSonidosRef>& PacksDeSonido();
// Starts rendering the five packs on helper threads (once; nothing after the packs
// have been handed out).
void PrepararPacksDeSonido();

}  // namespace content
