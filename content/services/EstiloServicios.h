#pragma once
// Colours shared by the service panels (leaderboard, consent, loading): the stone and
// parchment of the labyrinth and the gold of the thread.
#include "engine/render/Geometry.h"

namespace content {

inline constexpr eng::Color kVeloPanel{0.035f, 0.027f, 0.047f, 0.78f};
inline constexpr eng::Color kPiedra{0.27f, 0.24f, 0.22f, 1};
inline constexpr eng::Color kPiedraOscura{0.16f, 0.14f, 0.13f, 1};
inline constexpr eng::Color kPergamino{0.95f, 0.92f, 0.82f, 1};
inline constexpr eng::Color kOro{1.0f, 0.84f, 0.42f, 1};

}  // namespace content
