#pragma once
// The online leaderboard's client: it posts a new personal record together with a
// little play statistics, and downloads the top list for the leaderboard panel. One
// lives for the whole process and survives scene reloads; the registry points at it
// as `highscoreManager`.
//
// So far only what the saved state calls is declared here. The leaderboard's owner
// completes the class (its settings, DownloadHighscores, the posting and the list) and
// makes AddNewHighscore concrete.
#include "engine/core/Behaviour.h"

namespace game {

class HighScores : public eng::Behaviour {
 public:
  // Posts `score` to the leaderboard. Called by SaveManager::SetRecord right after a
  // new personal record has been stored; a score of 0 or less posts nothing, nor does a
  // flagged run or a player without a saved name.
  virtual void AddNewHighscore(int score) = 0;
};

}  // namespace game
