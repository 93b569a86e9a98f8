// The online services' settings file: what is read, what is refused and how it is
// reported, where the file is looked for, and the private code never in a message.
#include <gtest/gtest.h>

#include "../../../helpers/EnvScope.h"
#include "game/services/ServiceSettings.h"

namespace {

using game::ServiceSettings;

// Settings text goes straight into Parse together with the name to put in its messages, so the
// cases are strings rather than files. Parse hands back the accepted values and fills a list of
// problems, and the tests compare both. The search paths are checked apart from this, from
// environment variables alone.
TEST(ServiceSettings, AGoodFileSetsEveryValue) {
  std::vector<ServiceSettings::Problem> problems;
  // The sample mixes the forms that must be accepted: a comment, an empty line, leading spaces,
  // '=' with and without spaces around it, and trailing spaces before a carriage return. The
  // private code still has to come out as exactly "AbC123xyz".
  ServiceSettings s = ServiceSettings::Parse(
      "# the game's account\n"
      "leaderboard_url = https://scores.example.org/lb/\n"
      "  leaderboard_private_code=AbC123xyz  \r\n"
      "\n"
      "leaderboard_public_code = 0a1b2c3d4e5f60718293a4b5\n"
      "privacy_policy_url = https://example.org/privacypolicy\n",
      "settings.conf", &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.leaderboardUrl, "https://scores.example.org/lb/");
  EXPECT_EQ(s.privateCode, "AbC123xyz");
  EXPECT_EQ(s.publicCode, "0a1b2c3d4e5f60718293a4b5");
  EXPECT_EQ(s.privacyPolicyUrl, "https://example.org/privacypolicy");
  EXPECT_TRUE(s.leaderboardOn());
}

TEST(ServiceSettings, BadLinesAreReportedByFileAndLineAndTheRestIsUsed) {
  // An easily found text placed inside a refused private code, so that the last check can search
  // the message for it.
  const std::string secret = "SecretoMuyReconocible42";
  struct Case {
    std::string line;
    std::string problem;  // "" = accepted without a word
  };
  // The expected problems are only the beginnings of the messages.
  const Case cases[] = {
      {"leaderboard_url", "f.conf:2: not a 'key = value' line"},
      {"= https://x.org/lb/", "f.conf:2: no key before '='"},
      {"leaderbord_url = https://x.org/lb/", "f.conf:2: unknown key 'leaderbord_url'"},
      {"leaderboard_url = http://scores.example.org/lb/", "f.conf:2: leaderboard_url: plain http is only for a server"},
      {"leaderboard_url = ftp://x.org/lb/", "f.conf:2: leaderboard_url: the address must start with https://"},
      {"leaderboard_url = https://x.org/scores/", "f.conf:2: leaderboard_url: the leaderboard's address must end in"},
      {"leaderboard_url = https://user:pw@x.org/lb/", "f.conf:2: leaderboard_url: the address must not carry"},
      {"leaderboard_url = https:///lb/", "f.conf:2: leaderboard_url: the address has no host"},
      {"leaderboard_url = https://x.org/lb/ ; rm -rf", "f.conf:2: leaderboard_url: an address holds no spaces"},
      {"leaderboard_private_code = " + secret + "/../x", "f.conf:2: leaderboard_private_code must be letters"},
      {"leaderboard_public_code = 0123xyz", "f.conf:2: leaderboard_public_code must be hexadecimal"},
      {"leaderboard_url = javascript:alert(1)", "f.conf:2: leaderboard_url: the address must start with"},
      {"leaderboard_public_code = 00ff", ""},
  };
  for (const auto& c : cases) {
    std::vector<ServiceSettings::Problem> problems;
    // The line under test sits second between two good ones, hence "f.conf:2". The third line
    // shows that parsing goes on after a refusal. It also shows that a refused private code does
    // not count as set, since "Bueno1" is taken without a complaint about a repeated key.
    ServiceSettings s = ServiceSettings::Parse(
        "privacy_policy_url = https://example.org/privacypolicy\n" + c.line + "\nleaderboard_private_code = Bueno1\n",
        "f.conf", &problems);
    EXPECT_EQ(s.privacyPolicyUrl, "https://example.org/privacypolicy") << c.line;
    EXPECT_EQ(s.privateCode, "Bueno1") << c.line;
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.line;
    // rfind from position 0 can only match at the start, so this asks whether the message begins
    // with the expected text.
    EXPECT_EQ(problems[0].text.rfind(c.problem, 0), 0u) << problems[0].text;
    EXPECT_EQ(problems[0].text.find(secret), std::string::npos) << problems[0].text;
  }
}

TEST(ServiceSettings, PlainHttpOnlyToThisMachineAndWithAWarning) {
  // The loopback host may be a name, an IPv4 address or a bracketed IPv6 address, with or without
  // a port. The address is kept, and the one problem reported is a warning.
  for (const char* url : {"http://127.0.0.1:8080/lb/", "http://localhost/lb/", "http://[::1]:9/lb/"}) {
    std::vector<ServiceSettings::Problem> problems;
    ServiceSettings s = ServiceSettings::Parse(std::string("leaderboard_url = ") + url, "f", &problems);
    EXPECT_EQ(s.leaderboardUrl, url);
    ASSERT_EQ(problems.size(), 1u) << url;
    EXPECT_TRUE(problems[0].warning);
  }
  for (const char* url : {"http://127.0.0.1.example.org/lb/", "http://10.0.0.2/lb/", "http://localhost.evil/lb/"}) {
    std::vector<ServiceSettings::Problem> problems;
    EXPECT_TRUE(ServiceSettings::Parse(std::string("leaderboard_url = ") + url, "f", &problems).leaderboardUrl.empty())
        << url;
  }
}

TEST(ServiceSettings, ARepeatedKeyKeepsTheFirstAndWithoutAllThreeTheBoardIsOff) {
  std::vector<ServiceSettings::Problem> problems;
  ServiceSettings s = ServiceSettings::Parse(
      "leaderboard_url = https://a.org/lb/\nleaderboard_url = https://b.org/lb/\nleaderboard_public_code = ab\n", "f",
      &problems);
  EXPECT_EQ(s.leaderboardUrl, "https://a.org/lb/");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].text, "f:2: leaderboard_url is set twice; the first one is used");
  // The private code is missing here, so an address and a public code are not enough.
  EXPECT_FALSE(s.leaderboardOn());
}

TEST(ServiceSettings, TheFileIsLookedForByXdgRules) {
  {
    EnvScope env;
    env.Set("XDG_CONFIG_HOME", "/cfg");
    env.Set("HOME", "/home/ana");
    // The user's directory comes first, then the system ones in their listed order. The entry
    // "relative" is skipped because it is not an absolute path. HOME plays no part while
    // XDG_CONFIG_HOME is usable.
    env.Set("XDG_CONFIG_DIRS", "/etc/a:relative:/etc/b");
    EXPECT_EQ(ServiceSettings::SearchPaths(),
              (std::vector<std::string>{"/cfg/laberinto/settings.conf", "/etc/a/laberinto/settings.conf",
                                        "/etc/b/laberinto/settings.conf"}));
  }
  {
    EnvScope env;
    // A relative XDG_CONFIG_HOME counts as unset, which leads to .config under HOME. With
    // XDG_CONFIG_DIRS unset, the system directory falls back to /etc/xdg.
    env.Set("XDG_CONFIG_HOME", "relative");
    env.Set("HOME", "/home/ana");
    env.Set("XDG_CONFIG_DIRS", nullptr);
    EXPECT_EQ(ServiceSettings::SearchPaths(), (std::vector<std::string>{"/home/ana/.config/laberinto/settings.conf",
                                                                        "/etc/xdg/laberinto/settings.conf"}));
  }
}

}  // namespace
