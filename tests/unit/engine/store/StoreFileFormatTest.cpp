/*
 * Checks the text form of the saved data on strings alone, without touching the disk. Values that
 * are encoded and decoded must come back unchanged, and text that was altered must be refused with
 * an error and no values. Damage is tried in two ways: on a good text, where the checksum or the
 * end line gives it away, and on bad content under a matching checksum, which the line parser has
 * to refuse by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/store/StoreFileFormat.h"

using eng::StoreFileFormat;

// The values sit at the edges of their types, and the strings hold spaces, tabs, line breaks,
// percent signs, control bytes and non-ASCII text, which must not be confused with the format's
// own separators.
TEST(StoreFormat, RoundTripsEveryKindOfValue) {
  StoreFileFormat::Values v{
      {"record", 2147483647},
      {"min", std::numeric_limits<int>::min()},
      {"zero", 0},
      {"volume", 0.1f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", std::numeric_limits<float>::max()},
      {"negzero", -0.0f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"nickname", std::string("Ariadna de Creta")},
      {"empty", std::string()},
      {"", std::string("value of the empty key")},
      {"odd key\twith\ttabs\n", std::string("100% \"quoted\"\r\nline\x7f\x01 end ")},
      {"ñandú", std::string("λαβύρινθος – ü")},
  };
  std::string text = StoreFileFormat::Encode(v);
  StoreFileFormat::Values back;
  std::string error;
  ASSERT_TRUE(StoreFileFormat::Decode(text, back, error)) << error << "\n" << text;
  ASSERT_EQ(back.size(), v.size());
  for (auto& [k, value] : v) {
    // Checked before back[k] is used, since that operator would insert a missing key with a
    // default value.
    ASSERT_TRUE(back.count(k)) << k;
    if (auto* f = std::get_if<float>(&value)) {
      float g = std::get<float>(back[k]);
      // -0.0f equals 0.0f in a comparison, so the sign has to be compared separately.
      EXPECT_EQ(std::signbit(*f), std::signbit(g)) << k;
      EXPECT_EQ(*f, g) << k;
    } else {
      EXPECT_EQ(back[k], value) << k;
    }
  }
  // One value per line: the escaping keeps line breaks out of the values.
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  // The two extra lines are the header and the end line: 13 values give 15 line breaks.
  EXPECT_EQ(lines, v.size() + 2);
}

// Kept apart from the round trip above because NaN is unequal even to itself; only its being NaN
// is checked, not its exact bits.
TEST(StoreFormat, NaNSurvives) {
  StoreFileFormat::Values v{{"n", std::numeric_limits<float>::quiet_NaN()}}, back;
  std::string error;
  ASSERT_TRUE(StoreFileFormat::Decode(StoreFileFormat::Encode(v), back, error)) << error;
  EXPECT_TRUE(std::isnan(std::get<float>(back["n"])));
}

TEST(StoreFormat, RejectsEveryDamagedForm) {
  StoreFileFormat::Values v{{"a", 1}, {"b", 2.5f}, {"c", std::string("three")}};
  const std::string good = StoreFileFormat::Encode(v);
  // Flips the lowest bit of one byte, which always changes it and keeps the length: '2' becomes
  // '3', 's' becomes 'r'.
  auto flip = [&](size_t at) {
    std::string s = good;
    s[at] ^= 0x01;
    return s;
  };
  struct Case {
    const char* name;
    std::string text;
  };
  std::vector<Case> cases{
      {"empty", ""},
      {"other file", "hello world\n"},
      {"header only", "laberinto-store 1\n"},
      {"cut before end", good.substr(0, good.find("end"))},
      {"cut inside end", good.substr(0, good.size() - 3)},
      {"no final newline", good.substr(0, good.size() - 1)},
      {"digit changed", flip(good.find("2.5"))},
      {"key changed", flip(good.find(" a ") + 1)},
      {"type changed", flip(good.find("\ns ") + 1)},
      {"trailing data", good + "i d 4\n"},
      {"wrong count",
       [&] {
         std::string s = good;
         // The checksum covers the lines before the end line, so it still matches here; the count
         // of 4 against three values is what must be noticed.
         s.replace(s.find("end 3"), 5, "end 4");
         return s;
       }()},
      {"zero bytes", std::string(good.size(), '\0')},
  };
  // Every single-byte change anywhere is caught.
  for (size_t i = 0; i < good.size(); ++i) cases.push_back({"flipped byte", flip(i)});
  for (auto& c : cases) {
    StoreFileFormat::Values out;
    std::string error;
    EXPECT_FALSE(StoreFileFormat::Decode(c.text, out, error)) << c.name << ": " << c.text;
    // A refused text must not leave the values read before the fault behind.
    EXPECT_TRUE(out.empty()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(StoreFormat, BadLinesNameTheirLine) {
  // A well-formed checksum over bad content: the parser, not the checksum, objects.
  auto sealed = [](std::string body) {
    char end[64];
    // %08x pads the checksum to eight digits. The count is fixed at 1, which suits bodies with one
    // value; the duplicate key case has two lines but must be refused at the second, before the
    // count matters.
    std::snprintf(end, sizeof end, "end 1 %08x\n", StoreFileFormat::Crc32(body));
    return body + end;
  };
  struct Case {
    std::string body;
    const char* expect;
  };
  Case cases[] = {
      {"laberinto-store 1\ni record twelve\n", "line 2: not an integer"},
      {"laberinto-store 1\ni record 99999999999\n", "line 2: not an integer"},
      {"laberinto-store 1\nf volume 0,5\n", "line 2: not a number"},
      {"laberinto-store 1\ns name bad%zz\n", "line 2: badly escaped"},
      {"laberinto-store 1\nx name 1\n", "line 2: unknown value type"},
      {"laberinto-store 1\ns name two words\n", "line 2: expected"},
      {"laberinto-store 1\ni a 1\ni a 2\n", "line 3: the key \"a\" appears twice"},
  };
  for (auto& c : cases) {
    StoreFileFormat::Values out;
    std::string error;
    EXPECT_FALSE(StoreFileFormat::Decode(sealed(c.body), out, error)) << c.body;
    EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
  }
}
