#pragma once
// The leaderboard panel's text lines, one per rank: it fills them from the downloaded
// rows ("1. Ariadna - 120m"), hides the lines without a row, and shows the failure
// text of the language sheet ("Highscore_Slot") when the board cannot be reached.
// One per scene, registered as `displayHighscores`; before its first frame it asks the
// client for the list (subject to the client's throttle).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/services/Highscore.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace game {

class HighScores;

class DisplayHighscores : public eng::Behaviour {
 public:
  std::vector<eng::Label*> highscoreText;  // one line per rank, in rank order (authored)
  eng::Ref<HighScores> highscoreManager;
  eng::GameObject* panel = nullptr;  // the panel the lines are on (authored; may be hidden)

  void Awake() override;
  void Start() override;

  // Called by HighScores only.
  void OnHighscoresDownloaded(const std::vector<Highscore>& highscoreList);
  void CannotConnect();

  // The panel's refresh button.
  void ActivamosPuntuacionesPorBoton();
  // The menu's leaderboard button: shows the panel and asks for the list (subject to
  // the client's throttle). Cerrar hides it.
  void Abrir();
  void Cerrar();
  bool abierto() const;

  // The lines now shown (the texts of the visible lines, in order), for the dump.
  std::vector<std::string> LineasMostradas() const;
};

}  // namespace game
