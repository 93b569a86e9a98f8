// The online services' settings file (settings.conf): read, every problem named with
// the file and line, no problem text naming the private code, and what is kept valid.
#include <string>
#include <vector>

#include "game/services/ServiceSettings.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<game::ServiceSettings::Problem> problems;
  game::ServiceSettings s = game::ServiceSettings::Parse(fuzz::Text(data, size), "fuzz.conf", &problems);
  for (const auto& p : problems) {
    if (p.text.rfind("fuzz.conf:", 0) != 0) fuzz::Broken("a problem names the file and line");
    if (s.privateCode.size() >= 4 && p.text.find(s.privateCode) != std::string::npos)
      fuzz::Broken("no problem text names the private code");
  }
  bool warning = false;
  if (!s.leaderboardUrl.empty() && !game::ServiceSettings::CheckUrl(s.leaderboardUrl, &warning).empty())
    fuzz::Broken("a kept leaderboard address is a valid one");
  if (!s.privacyPolicyUrl.empty() && !game::ServiceSettings::CheckUrl(s.privacyPolicyUrl, &warning).empty())
    fuzz::Broken("a kept privacy address is a valid one");
  return 0;
}
