/*
 * Checks how a language is chosen: a code or name is turned into a SystemLanguage, a list of
 * preferences and environment variables is searched in order, and the desktop platform applies
 * this to the real environment unless its options force a language. The platform keeps the
 * language it found, so variables must be set before it is asked. A last test covers the date,
 * screen density and mobile flag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/LanguageCodes.h"
#include "tests/helpers/EnvScope.h"

namespace {

using eng::LanguageCodes;
using eng::SystemLanguage;

TEST(PlatformLanguage, CodesAndNames) {
  struct Case {
    const char* code;
    SystemLanguage lang;
  };
  // Only the part before the region, encoding or modifier decides, in either letter case:
  // "ca_ES@valencia" is Catalan by its "ca". The whole text must still be well formed, so "es_"
  // with nothing after the underscore is Unknown, not Spanish.
  Case cases[] = {
      {"es", SystemLanguage::Spanish},
      {"es_ES.UTF-8", SystemLanguage::Spanish},
      {"es-419", SystemLanguage::Spanish},
      {"ca", SystemLanguage::Catalan},
      {"ca_ES@valencia", SystemLanguage::Catalan},
      {"eu_ES", SystemLanguage::Basque},
      {"fr_CA", SystemLanguage::French},
      {"FR", SystemLanguage::French},
      {"it_IT.utf8", SystemLanguage::Italian},
      {"pt_BR", SystemLanguage::Portuguese},
      {"pt-PT", SystemLanguage::Portuguese},
      {"en_GB", SystemLanguage::English},
      {"Spanish", SystemLanguage::Spanish},
      {"basque", SystemLanguage::Basque},
      {"de_DE", SystemLanguage::Unknown},
      {"gl", SystemLanguage::Unknown},
      {"C", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"e", SystemLanguage::Unknown},
      {"es_", SystemLanguage::Unknown},
      {"es ES", SystemLanguage::Unknown},
      {"español", SystemLanguage::Unknown},
      {"es;rm -rf", SystemLanguage::Unknown},
  };
  for (auto& c : cases) EXPECT_EQ(LanguageCodes::FromCode(c.code), c.lang) << c.code;
  EXPECT_STREQ(eng::SystemLanguageName(SystemLanguage::Basque), "Basque");
  EXPECT_STREQ(eng::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(PlatformLanguage, DetectionOrder) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    std::vector<std::string> preferred;
    Env env;
    SystemLanguage expect;
  };
  // LANGUAGE is a colon-separated list and outranks LC_ALL, which outranks LANG. Empty, C and
  // POSIX entries are passed over, but a real language the game lacks ends the search: "de_AT"
  // gives Unknown although LANG says Spanish.
  Case cases[] = {
      {{"ca_ES", "es_ES"}, {{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::Catalan},  // the system's list first
      {{"C", "it"}, {}, SystemLanguage::Italian},                                // neutral entries skipped
      {{}, {{"LANG", "eu_ES.UTF-8"}}, SystemLanguage::Basque},
      {{}, {{"LC_ALL", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Portuguese},
      {{}, {{"LANGUAGE", "fr:en"}, {"LC_ALL", "es_ES"}}, SystemLanguage::French},
      {{}, {{"LANGUAGE", ":ca:es"}}, SystemLanguage::Catalan},
      {{},
       {{"LANGUAGE", ""}, {"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "POSIX"}, {"LANG", "es_MX"}},
       SystemLanguage::Spanish},
      {{}, {{"LANG", "C"}}, SystemLanguage::Unknown},
      {{}, {}, SystemLanguage::Unknown},
      {{"de_AT"}, {{"LANG", "es_ES"}}, SystemLanguage::Unknown},  // a language the game does not know
  };
  for (auto& c : cases) {
    // Stands in for getenv: null for a variable that is absent, otherwise text owned by the case's
    // map, which outlives the call.
    auto get = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LanguageCodes::Detect(c.preferred, get), c.expect)
        << (c.preferred.empty() ? "(no preferred)" : c.preferred[0]);
  }
}

TEST(PlatformLanguage, DesktopReadsTheEnvironmentAndHonoursTheOverride) {
  EnvScope env;
  // These three come before LANG in the search, so a value left over from the machine running the
  // test would hide the one set below.
  env.Set("LANGUAGE", nullptr);
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", "ca_ES.UTF-8");
  eng::DesktopPlatform system({});
  EXPECT_EQ(system.systemLanguage(), SystemLanguage::Catalan);
  env.Set("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(system.systemLanguage(), SystemLanguage::Catalan);  // read once per run
  eng::DesktopPlatform french({});
  EXPECT_EQ(french.systemLanguage(), SystemLanguage::French);
  // The forced code wins over LANG, which is still French here.
  eng::DesktopPlatform forced({eng::RuntimePlatform::LinuxPlayer, "pt_BR", 0});
  EXPECT_EQ(forced.systemLanguage(), SystemLanguage::Portuguese);
}

TEST(PlatformDevice, DateDensityAndPlatform) {
  eng::DesktopPlatform phone({eng::RuntimePlatform::Android, "", 480});
  // Being mobile follows from the platform given in the options, not from the machine the test
  // runs on.
  EXPECT_TRUE(phone.isMobile());
  EXPECT_EQ(phone.dpi(), 480.f);
  eng::DesktopPlatform desk({});
  EXPECT_FALSE(desk.isMobile());
  // The real density depends on the machine's display, so only its lower bound can be checked.
  EXPECT_GE(desk.dpi(), 0.f);
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  eng::LocalDate d = desk.Today();
  // Around midnight the day may turn between the two readings.
  if (d.day != tm.tm_mday) localtime_r(&(now = std::time(nullptr)), &tm);
  // The C library counts years from 1900 and months from 0, while LocalDate holds the calendar
  // numbers.
  EXPECT_EQ(d.year, tm.tm_year + 1900);
  EXPECT_EQ(d.month, tm.tm_mon + 1);
  EXPECT_EQ(d.day, tm.tm_mday);
}

}  // namespace
