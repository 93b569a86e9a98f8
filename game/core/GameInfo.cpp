/*
 * Supplies the fixed title and the version text set by LAB_VERSION.
 */
#include "game/core/GameInfo.h"

namespace game {
const char* GameTitle() { return "Laberinto"; }
const char* GameVersion() { return LAB_VERSION; }
}  // namespace game
