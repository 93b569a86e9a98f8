#pragma once
// Olympus, the intro's stage, laid out west of the labyrinth: the drifting dawn sky,
// the marble bridge Hercules walks with the caged bull (its endless stretch starts at
// x = -140), the column where it ends (x = -96.5), the terrace where Hercules stops
// (x = -93) beside Hera (x = -90.5), the marble floor the bull walks (x -95..-88,
// y 3..7, listed by the hidden "BaldosasOlimpo"), the black borders of the cut-scene,
// and the IntroManager wired to all of it. Everything starts hidden; the intro's
// first step shows it.
namespace eng {
class Engine;
}

namespace game {
class IntroManager;
}

namespace content {

inline constexpr float kInicioPuenteOlimpo = -140;   // Hercules's start and the loop's start
inline constexpr float kAlturaPuenteOlimpo = 10;     // the bridge deck, where his feet are
inline constexpr float kPosToroCaido[2] = {-92, 5};  // where the bull lands and stands up

game::IntroManager* BuildOlimpo(eng::Engine& engine);

}  // namespace content
