#pragma once
// Builds the two pop-ups of play on a canvas above the menus:
//   "PopUpGameOver"     the game-over panel (the killer, the metres, the room's bar, the
//                       next room; revive, replay and menu buttons)
//   "PopUpNuevoObjeto"  the new-item panel (the item's picture, header and description)
// Each pop-up's first child is its panel; an animator slides it in and out on the bool
// "MostrarPanel".
#include "engine/core/Engine.h"

namespace game {
class MenuController;
class PopUpGameOver;
class PopUpNuevoObjeto;
}  // namespace game

namespace content {

// Both pop-ups on a canvas of their own; the game-over panel's replay and menu buttons
// call `menu`.
void BuildPopUps(eng::Engine& engine, game::MenuController* menu);
game::PopUpGameOver* BuildPopUpGameOver(eng::Engine& engine, eng::GameObject* lienzo, game::MenuController* menu);
game::PopUpNuevoObjeto* BuildPopUpNuevoObjeto(eng::Engine& engine, eng::GameObject* lienzo);

}  // namespace content
