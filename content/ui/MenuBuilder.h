#pragma once
// Builds the menus of the game scene on their own canvas, the way the scene holds them,
// and wires every button to the MenuController it returns:
//   "Menus"                        the canvas (over the world and the pad)
//     "BotonBackInGame"            the in-game back button, top left
//     "BotonSkipIntro"             top right, during the Olympus intro
//     "PanelMenuPrincipal"         title, the minotaur, the level selector, the entries
//     "PanelOpciones"              volume, sound pack, banner, pad; resume and leave in a pause
//     "PanelHechizos"              what every rune does
//     "PanelHighscores"            the player's best and the leaderboard's list
//     "PanelConfirmarSalir"        leaving a run
//     "PanelConfirmarSobreescribir" overwriting the saved corridor
//   "AvisoAuriculares"             the headphones notice, on a canvas above
// The focus frame of the keyboard and gamepad sits on a canvas above everything.
#include "engine/core/Engine.h"

namespace eng {
class RectTransform;
}

namespace game {
class MenuController;
}

namespace content {

// `crucetaPanel` is the placed panel of the on-screen pad (the menu moves and scales it).
game::MenuController* BuildMenus(eng::Engine& engine, eng::RectTransform* crucetaPanel);

}  // namespace content
