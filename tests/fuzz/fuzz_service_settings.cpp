// The online services' settings file (settings.conf): read, every problem named with
// the file and line, no problem text naming the private code, and what is kept valid.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ServiceSettings.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::string_view Trim(std::string_view v) {
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  return v;
}

// The text with the value of every private-code line masked, character class by class
// (letters and digits stay letters, the rest stays punctuation), and those lines' numbers.
std::string MaskSecrets(std::string_view text, std::vector<int>* lines) {
  std::string out(text);
  int lineNo = 0;
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    ++lineNo;
    size_t eq = line.find('=');
    if (eq != std::string_view::npos && line.find('#') > eq && Trim(line.substr(0, eq)) == "leaderboard_private_code") {
      lines->push_back(lineNo);
      for (size_t i = pos + eq + 1; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (std::isalnum(c))
          out[i] = 'Q';
        else if (!std::isspace(c) && c != '#' && c != '=')
          out[i] = '-';
      }
    }
    pos = end + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  std::vector<game::ServiceSettings::Problem> problems;
  game::ServiceSettings s = game::ServiceSettings::Parse(text, "fuzz.conf", &problems);
  for (const auto& p : problems)
    if (p.text.rfind("fuzz.conf:", 0) != 0) fuzz::Broken("a problem names the file and line");
  // The private code is never repeated: with its value masked, the problems of its lines
  // read the same.
  std::vector<int> lines;
  std::string masked = MaskSecrets(text, &lines);
  if (!lines.empty()) {
    std::vector<game::ServiceSettings::Problem> again;
    game::ServiceSettings::Parse(masked, "fuzz.conf", &again);
    auto ofLines = [&](const std::vector<game::ServiceSettings::Problem>& all) {
      std::vector<std::string> out;
      for (const auto& p : all)
        for (int n : lines)
          if (p.text.rfind("fuzz.conf:" + std::to_string(n) + ":", 0) == 0) out.push_back(p.text);
      return out;
    };
    if (ofLines(problems) != ofLines(again)) fuzz::Broken("no problem text repeats the private code");
  }
  bool warning = false;
  if (!s.leaderboardUrl.empty() && !game::ServiceSettings::CheckUrl(s.leaderboardUrl, &warning).empty())
    fuzz::Broken("a kept leaderboard address is a valid one");
  if (!s.privacyPolicyUrl.empty() && !game::ServiceSettings::CheckUrl(s.privacyPolicyUrl, &warning).empty())
    fuzz::Broken("a kept privacy address is a valid one");
  return 0;
}
