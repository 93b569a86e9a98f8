#pragma once
// The thread as it is laid out in the game scene: the object "Hilo" with the thread's
// rules and its line, the visible front "HiloVisual" and the root "HiloVisualRaiz" as
// its children, the direction arrow, and the status banner at the top of the screen.
#include "engine/render/Geometry.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {
class HiloGenerator;
class DisplayBannerSuperior;
}  // namespace game

namespace content {

// Sorting order of the thread's lines: above the floor, doors and exits, below enemies
// and the minotaur.
inline constexpr int kOrdenHilo = 4;
inline constexpr int kOrdenFlecha = 5;

// The thread's object with its three lines and the arrow (its sprite from the asset
// store when there is one). Build it after the player: its root follows his sprite.
game::HiloGenerator* BuildHilo(eng::Engine& engine);

// The banner's label on `canvas`, pinned to the top edge over the two rows the labyrinth
// leaves free for it.
game::DisplayBannerSuperior* BuildBannerSuperior(eng::Engine& engine, eng::GameObject* canvas);

}  // namespace content
