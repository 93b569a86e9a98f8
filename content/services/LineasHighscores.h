#pragma once
// The leaderboard's ten rank lines and its refresh button, laid into the content area of
// the main menu's leaderboard panel, and the DisplayHighscores that fills them. The
// display lives on an object of its own that stays active, so it registers and asks for
// the list with every scene load, whether the panel is open or not.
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

struct LineasHighscores {
  game::DisplayHighscores* display = nullptr;
  eng::Button* botonActualizar = nullptr;
};

// `contenido` is the area of the panel the lines go in (440 x 520 canvas units or so);
// `panel` is the panel the menu opens (DisplayHighscores::Abrir shows it).
LineasHighscores BuildLineasHighscores(eng::Engine& engine, eng::GameObject* contenido, eng::GameObject* panel);

}  // namespace content
