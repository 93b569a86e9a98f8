// The online services' settings file (settings.conf): read, every problem named with
// the file and line, no problem text naming the private code, and what is kept valid.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ServiceSettings.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  std::vector<game::ServiceSettings::Problem> problems;
  game::ServiceSettings s = game::ServiceSettings::Parse(text, "fuzz.conf", &problems);
  // The values written on the private code's lines: no problem of those lines repeats one.
  std::vector<std::pair<std::string, std::string>> secrets;  // "fuzz.conf:N:", value
  int lineNo = 0;
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    ++lineNo;
    size_t eq = line.find('=');
    auto trim = [](std::string_view v) {
      while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
      while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
      return v;
    };
    if (eq != std::string_view::npos && trim(line.substr(0, eq)) == "leaderboard_private_code") {
      std::string_view value = trim(line.substr(eq + 1));
      if (value.size() >= 6) secrets.emplace_back("fuzz.conf:" + std::to_string(lineNo) + ":", std::string(value));
    }
    pos = end + 1;
  }
  for (const auto& p : problems) {
    if (p.text.rfind("fuzz.conf:", 0) != 0) fuzz::Broken("a problem names the file and line");
    for (const auto& [where, value] : secrets)
      if (p.text.rfind(where, 0) == 0 && p.text.find(value) != std::string::npos)
        fuzz::Broken("no problem text repeats the private code");
  }
  bool warning = false;
  if (!s.leaderboardUrl.empty() && !game::ServiceSettings::CheckUrl(s.leaderboardUrl, &warning).empty())
    fuzz::Broken("a kept leaderboard address is a valid one");
  if (!s.privacyPolicyUrl.empty() && !game::ServiceSettings::CheckUrl(s.privacyPolicyUrl, &warning).empty())
    fuzz::Broken("a kept privacy address is a valid one");
  return 0;
}
