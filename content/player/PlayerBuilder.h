#pragma once
// Builds the minotaur as the scene holds him:
//   "Player" (tag "Player"; PlayerControl, the step Animator, a trigger volume a little
//            smaller than his tile so room triggers and rune-swap tiles feel him)
//     "Sprite"              the drawn picture (idle frame 0), offset during a step
//       "Escudo"            the shield's ring with its own Animator, hidden until used
//     "TextoPulsarEspacio"  the rune-swap hint over his head, hidden until he stands on
//                           an active rune-swap tile
// The pictures come from the asset store (sprites/player/*.pix), loaded on first use.
#include "engine/core/Engine.h"

namespace content {

inline constexpr const char* kSortingLayerPlayer = "Default";
inline constexpr int kOrdenPlayer = 10;  // above floor tiles and enemies

eng::GameObject* BuildPlayer(eng::Engine& engine, eng::GameObject* parent);

}  // namespace content
