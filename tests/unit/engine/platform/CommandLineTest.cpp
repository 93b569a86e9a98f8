/*
 * Feeds argument lists to a parser holding the game's flags and the service options, and checks
 * what a caller sees: typed values, an error text naming the bad argument, and a help text.
 * Options are declared before Parse runs; afterwards values are read from the parser directly or
 * gathered by ServiceOptions::Read. The parser can be used again, and the second parse replaces
 * the results of the first.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"
#include "engine/services/ServiceOptions.h"

namespace {

using eng::CommandLine;
using eng::ServiceOptions;

CommandLine GameLine() {
  CommandLine cl;
  cl.AddFlag("help", "show this help");
  cl.AddFlag("headless", "run without a window");
  // The range is enforced while parsing, not when the value is read: "--frames 0" makes Parse
  // fail, with both bounds quoted in the message.
  cl.AddOption("frames", "N", "frames to run", CommandLine::Integer(1, 1000000));
  ServiceOptions::Declare(cl);
  return cl;
}

TEST(PlatformCommandLine, ReadsTheServiceOptions) {
  CommandLine cl = GameLine();
  // Values arrive both as the next argument and after an equals sign. The space in the folder name
  // must survive, as each element is one whole argument.
  ASSERT_TRUE(cl.Parse({"--data-dir", "/tmp/save dir", "--platform=android", "--lang", "eu_ES", "--ads", "none",
                        "--seed", "18446744", "--headless", "--frames=90", "--dpi", "480"}))
      << cl.error();
  ServiceOptions o = ServiceOptions::Read(cl);
  EXPECT_EQ(o.dataDir, "/tmp/save dir");
  EXPECT_EQ(o.platform, eng::RuntimePlatform::Android);
  EXPECT_EQ(o.lang, "eu_ES");
  EXPECT_EQ(o.ads, "none");
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 18446744u);
  EXPECT_EQ(o.dpi, 480.f);
  EXPECT_TRUE(cl.Has("headless"));
  EXPECT_FALSE(cl.Has("help"));
  EXPECT_EQ(cl.GetInt("frames", 0), 90);

  // An empty list is a valid command line, so Read now gives the defaults: Linux, local ads and no
  // seed.
  ASSERT_TRUE(cl.Parse({}));
  ServiceOptions d = ServiceOptions::Read(cl);
  EXPECT_EQ(d.platform, eng::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(d.ads, "local");
  EXPECT_TRUE(d.dataDir.empty());
  EXPECT_TRUE(d.lang.empty());
  EXPECT_FALSE(d.seed.has_value());
  EXPECT_FALSE(cl.Has("headless"));  // a new parse forgets the last one
}

TEST(PlatformCommandLine, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--platform", "windows"}, "--platform windows: must be one of linux, android, iphone"},
      {{"--ads", "real"}, "--ads real: must be one of none, local"},
      {{"--lang", "es;rm"}, "--lang es;rm: not a language code"},
      {{"--lang", ""}, "--lang : not a language code"},
      {{"--seed", "-4"}, "--seed -4: must be between 0 and"},
      {{"--seed", "12abc"}, "--seed 12abc: not a whole number"},
      {{"--frames", "0"}, "--frames 0: must be between 1 and 1000000"},
      {{"--data-dir"}, "--data-dir needs a value: --data-dir DIR"},
      {{"--data-dir="}, "--data-dir : must not be empty"},
      {{"--fly"}, "unknown option --fly"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"game.sav"}, "unexpected argument 'game.sav'"},
      {{"-h"}, "unexpected argument '-h'"},
      // Control bytes of an argument are shown escaped, a long one cut short.
      {{"--lang", "es\x1b]0;pwned\x07"}, "--lang es\\x1b]0;pwned\\x07: not a language code"},
      {{"--f\rly"}, "unknown option --f\\rly"},
      {{"a\nb"}, "unexpected argument 'a\\nb'"},
      {{std::string(200, 'x')}, "unexpected argument '" + std::string(80, 'x') + "'..."},
  };
  for (auto& c : cases) {
    CommandLine cl = GameLine();
    EXPECT_FALSE(cl.Parse(c.args)) << c.error;
    // A backward search from position 0 can match only at the start, so 0 means the message begins
    // with the expected text. The seed case needs this, as the table leaves out its upper bound.
    EXPECT_EQ(cl.error().rfind(c.error, 0), 0u) << "got: " << cl.error();
  }
}

TEST(PlatformCommandLine, HelpListsEveryOption) {
  CommandLine cl = GameLine();
  std::string help = cl.Help("usage: laberinto [options]");
  for (const char* s : {"usage: laberinto [options]", "--help", "--frames N", "--data-dir DIR", "--platform NAME",
                        "--lang CODE", "--ads PROVIDER", "--seed N", "--dpi N"})
    EXPECT_NE(help.find(s), std::string::npos) << s;
  // The last of repeated options counts.
  ASSERT_TRUE(cl.Parse({"--lang", "es", "--lang", "fr"}));
  EXPECT_EQ(cl.Get("lang"), "fr");
}

}  // namespace
