// A recording keeps the options that change its run's course, and its replay plays with
// them: taken when the command line leaves them out, refused when it gives others.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/Replay.h"
#include "tests/helpers/TempFolder.h"

namespace {

using laberinto::GameOptions;
using laberinto::Replay;
using laberinto::ReplayRecorder;
using Options = std::map<std::string, std::string>;

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(Replay, TheHeaderKeepsTheOptionsOfTheRunsCourse) {
  TempFolder tmp;
  std::string err;
  const Options course = {{"platform", "android"}, {"lang", "pt_BR"}, {"ads", "none"}};
  {
    ReplayRecorder rec;
    ASSERT_TRUE(rec.Open(tmp / "a.rec", 42, "Sala_3", course, &err)) << err;
    rec.Frame(1.0 / 30, eng::Screen{});
    ASSERT_TRUE(rec.Close());
  }
  Replay r;
  ASSERT_TRUE(r.Load(tmp / "a.rec", &err)) << err;
  EXPECT_EQ(r.seed, 42u);
  EXPECT_EQ(r.room, "Sala_3");
  EXPECT_EQ(r.options, course);
  EXPECT_EQ(r.frames.size(), 1u);

  // A recording made before the options were kept still plays: none was recorded.
  Write(tmp / "old.rec", "laberinto replay 1\nseed 4\nroom -\nF 0x1p-5 100 100 0x1.4p+7 0\n");
  ASSERT_TRUE(r.Load(tmp / "old.rec", &err)) << err;
  EXPECT_TRUE(r.options.empty());

  // A value the game does not take, or a line twice, is refused with its line.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"platform desktop\n", "bad.rec:3: the platform \"desktop\" is not a platform"},
      {"ads real\n", "bad.rec:3: the ads \"real\" is not an advertising provider"},
      {"lang klingon!\n", "bad.rec:3: the lang \"klingon!\" is not a language"},
      {"ads none\nads local\n", "bad.rec:4: unknown line \"ads local\""},
  };
  for (const auto& [lines, want] : bad) {
    Write(tmp / "bad.rec", "laberinto replay 1\nseed 4\n" + lines);
    EXPECT_FALSE(r.Load(tmp / "bad.rec", &err)) << lines;
    EXPECT_NE(err.find(want), std::string::npos) << err;
  }
}

TEST(Replay, ItsReplayTakesTheRecordedOptionsAndRefusesOthers) {
  struct Case {
    std::vector<std::string> args;
    Options recorded;
    std::string error;  // empty: plays, with these
    eng::RuntimePlatform platform;
    std::string lang, ads;
  };
  const auto linux = eng::RuntimePlatform::LinuxPlayer;
  const std::vector<Case> cases = {
      // Recorded and not given: taken.
      {{}, {{"platform", "android"}, {"lang", "es"}, {"ads", "none"}}, "", eng::RuntimePlatform::Android, "es", "none"},
      // Recorded and given alike (a language by its code or its name): plays.
      {{"--platform", "iphone", "--lang", "Spanish"},
       {{"platform", "iphone"}, {"lang", "es_ES"}},
       "",
       eng::RuntimePlatform::IPhonePlayer,
       "Spanish",
       "local"},
      // Recorded and given otherwise: refused.
      {{"--platform", "linux"},
       {{"platform", "android"}},
       "r.rec: recorded with --platform android, replayed with --platform linux",
       linux,
       "",
       ""},
      {{"--lang", "fr"}, {{"lang", "es"}}, "r.rec: recorded with --lang es, replayed with --lang fr", linux, "", ""},
      {{"--ads", "local"},
       {{"ads", "none"}},
       "r.rec: recorded with --ads none, replayed with --ads local",
       linux,
       "",
       ""},
      // An older recording without them: the command line's, or the defaults, as before.
      {{"--platform", "android", "--lang", "ca"}, {}, "", eng::RuntimePlatform::Android, "ca", "local"},
      {{}, {}, "", linux, "", "local"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--replay", "r.rec"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    GameOptions o;
    std::string err;
    ASSERT_TRUE(o.Parse(args, &err)) << err;
    const bool ok = o.TakeRecorded(c.recorded, "r.rec", &err);
    const std::string what = ::testing::PrintToString(c.args);
    if (!c.error.empty()) {
      EXPECT_FALSE(ok) << what;
      EXPECT_NE(err.find(c.error), std::string::npos) << what << ": " << err;
      continue;
    }
    ASSERT_TRUE(ok) << what << ": " << err;
    EXPECT_EQ(o.services.platform, c.platform) << what;
    EXPECT_EQ(o.services.lang, c.lang) << what;
    EXPECT_EQ(o.services.ads, c.ads) << what;
  }
}

}  // namespace
