#pragma once
// The fade overlay of the game scene: a black sheet over the whole screen (above every
// panel of the game) with its two one-second animations, and the FadeController that
// plays them.
namespace eng {
class Engine;
}
namespace game {
class FadeController;
}

namespace content {

// Canvas order of the overlay: over the game's panels, under the advertising stand-in.
inline constexpr int kOrdenFade = 20000;

game::FadeController* BuildFadeController(eng::Engine& engine);

}  // namespace content
