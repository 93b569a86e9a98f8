#pragma once
// Builds the on-screen pad under a canvas object, the way the scene holds it:
//   "Cruceta"                 the holder (InputManager.crucetaPadre), stretched over the canvas
//     "CrucetaPanel"          the placed and sized panel (the menu moves and scales it),
//                             pinned to the bottom edge
//       "CrucetaBotones"      the pad itself, shown only on phones
//         "Boton_0" .. "Boton_4"   up, right, down, left and the centre action button,
//                             each an Image with SprBotonCruceta and the tag "Cruceta";
//                             hierarchy order is the button number
#include "engine/core/Engine.h"

namespace content {

// Size of one button and the distance between button centres, in canvas units of a
// 540 × 960 reference canvas.
inline constexpr float kLadoBotonCruceta = 100;
inline constexpr float kSeparacionCruceta = 104;
inline constexpr float kLadoPanelCruceta = 2 * kSeparacionCruceta + kLadoBotonCruceta;

// Returns the holder. `canvasParent` is an object under a Canvas.
eng::GameObject* BuildCruceta(eng::Engine& engine, eng::GameObject* canvasParent);

}  // namespace content
