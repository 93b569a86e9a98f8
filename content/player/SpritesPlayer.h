#pragma once
// The minotaur's and the pad's pictures (content/assets/sprites/player and pad), loaded
// into the asset store on first use by the builders that need them.
#include "engine/core/Engine.h"

namespace content {

// Loads the files whose pictures are not in the store yet. False (with the loader's
// message in the log) when a file is missing or malformed, or there is no store; the
// game goes on without those pictures.
bool CargarSpritesPlayer(eng::Engine& engine);

}  // namespace content
