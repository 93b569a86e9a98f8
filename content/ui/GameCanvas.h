#pragma once
// The game's user-interface layer: one canvas laid out for a phone held upright
// (540 × 960 reference units) that the pad and the game's panels are built under.
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace content {

inline constexpr float kAnchoCanvas = 540;
inline constexpr float kAltoCanvas = 960;

eng::Canvas* BuildGameCanvas(eng::Engine& engine);

}  // namespace content
