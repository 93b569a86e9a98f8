// The online leaderboard's answer (a list of names and scores from the network).
#include <string>
#include <vector>

#include "game/services/HighScores.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<game::Highscore> rows;
  std::string error;
  if (!game::HighScores::FormatHightscores(fuzz::Text(data, size), &rows, &error) && error.empty())
    fuzz::Broken("a refused answer says why");
  return 0;
}
