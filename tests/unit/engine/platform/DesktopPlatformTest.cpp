/*
 * Checks the desktop's dealings with the system: which web addresses may be opened, how one
 * reaches the opener program, and where the data and log folders lie. The address rule is tested
 * alone first, then through the headless platform, which records addresses, and the desktop one,
 * which starts a program. The last two tests change environment variables, so these must be set
 * before the platform call that depends on them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/helpers/EnvScope.h"
#include "tests/helpers/TempFolder.h"

namespace {

TEST(PlatformUrl, OnlySafeHttpsAddresses) {
  struct Case {
    const char* url;
    bool ok;
  };
  Case cases[] = {
      {"https://example.org/privacypolicy", true},
      {"HTTPS://Example.org/", true},
      {"https://example.org/a%20b?x=1&y=%C3%B1#top", true},
      {"https://user@example.org:8443/p;q=(1)", true},
      {"http://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:/example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"quoted\"", false},
      {"https://example.org/`id`", false},
      {"https://example.org/\nsecond", false},
      {"https://example.org/ñ", false},
      {"https://example.org/%zz", false},
      {"https://example.org/%4", false},
      {"https://example.org/<x>", false},
      {" https://example.org/", false},
  };
  for (auto& c : cases) {
    std::string why;
    EXPECT_EQ(eng::Platform::IsSafeWebAddress(c.url, &why), c.ok) << c.url;
    // The reason must be empty exactly when the address passes, so a refusal always comes with an
    // explanation.
    EXPECT_EQ(why.empty(), c.ok) << c.url;
  }
}

TEST(PlatformUrl, HeadlessRecordsWhatWouldOpen) {
  eng::HeadlessPlatform p;
  EXPECT_TRUE(p.OpenURL("https://example.org/privacypolicy"));
  EXPECT_FALSE(p.OpenURL("http://example.org/privacypolicy"));
  ASSERT_EQ(p.openedUrls.size(), 1u);
  EXPECT_EQ(p.openedUrls[0], "https://example.org/privacypolicy");
}

// The desktop hands the address to the opener program as one argument, untouched and
// never through a shell: a stand-in opener records what it received.
TEST(PlatformUrl, DesktopPassesTheAddressAsOneArgument) {
  TempFolder bin;
  {
    // The inner block closes the script before it is used: its text must be flushed, and Linux
    // refuses to execute a file still open for writing.
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
              "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  EnvScope env;
  // The temporary folder goes first so that its xdg-open wins; the old path stays behind it
  // because the script still needs dirname and mv.
  env.Set("PATH", (bin.path() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")).c_str());
  eng::DesktopPlatform p({});
  const std::string url = "https://example.org/a;b$(touch%20pwned)'&c=1";
  eng::LogCapture log;
  EXPECT_FALSE(p.OpenURL("http://example.org/"));
  EXPECT_TRUE(log.Contains("Not opening the web page: not an https:// address."));
  ASSERT_TRUE(p.OpenURL(url));
  std::string got;
  // The opener runs as a separate process, so its result may come after OpenURL returns. The wait
  // is at most 500 rounds of 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && got.empty(); ++i) {
    std::ifstream in(bin / "opened");
    std::stringstream ss;
    ss << in.rdbuf();
    got = ss.str();
    if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The leading 1 is the argument count. A shell would have split or expanded the text at the
  // semicolon, the dollar sign, the quote or the ampersand.
  EXPECT_EQ(got, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(bin / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(PlatformData, FoldersFollowXdg) {
  TempFolder home;
  EnvScope env;
  env.Set("XDG_DATA_HOME", (home / "data").c_str());
  env.Set("XDG_STATE_HOME", (home / "state").c_str());
  EXPECT_EQ(eng::DesktopPlatform::UserDataFolder(), home / "data/laberinto/");
  // Asking for the folder also creates it, missing parents included: nothing here made "data"
  // beforehand.
  EXPECT_TRUE(std::filesystem::is_directory(home / "data/laberinto"));
  EXPECT_EQ(eng::DesktopPlatform::LogFolder(), home / "state/laberinto/");
  EXPECT_TRUE(std::filesystem::is_directory(home / "state/laberinto"));
  // Without XDG variables: the usual places under HOME.
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("XDG_STATE_HOME", nullptr);
  env.Set("HOME", (home / "h").c_str());
  EXPECT_EQ(eng::DesktopPlatform::LogFolder(), home / "h/.local/state/laberinto/");
  EXPECT_EQ(eng::DesktopPlatform::UserDataFolder(), home / "h/.local/share/laberinto/");
}

}  // namespace
