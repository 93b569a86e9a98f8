#pragma once
// One row of the online leaderboard as the service returns it: a name and its score in
// metres of thread.
#include <string>

namespace game {

struct Highscore {
  std::string username;
  int score = 0;
};

}  // namespace game
