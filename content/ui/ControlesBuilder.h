#pragma once
// Builds the controls panel (game::ControlesPanel) over the menus: a framed box with the
// title, a row button per action, the fullscreen and VSync switches, the reset and back buttons. It
// starts hidden; the options panel's "Controls" entry opens it.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {
class ControlesPanel;
}

namespace content {

game::ControlesPanel* BuildControlesPanel(eng::Engine& e, eng::GameObject* lienzo);

}  // namespace content
