#pragma once
// The leaderboard panel of the main menu: a stone tablet with the title, ten rank lines
// filled by DisplayHighscores, a refresh button and a close button. Built hidden under
// the scene's canvas; the menu's leaderboard button shows it (and asks the client for
// the list), the close button hides it again.
namespace eng {
class Engine;
class GameObject;
class Button;
}  // namespace eng
namespace game {
class DisplayHighscores;
}

namespace content {

inline constexpr int kLineasHighscores = 10;

struct PanelHighscores {
  eng::GameObject* panel = nullptr;  // hidden until the menu opens it
  game::DisplayHighscores* display = nullptr;
  eng::Button* botonActualizar = nullptr;
  eng::Button* botonCerrar = nullptr;
};

// `canvasParent` is the scene's canvas. The DisplayHighscores lives on an object of its
// own that stays active, so it registers and asks for the list with every scene load.
PanelHighscores BuildPanelHighscores(eng::Engine& engine, eng::GameObject* canvasParent);

}  // namespace content
