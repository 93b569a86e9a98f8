// Case, trimming and replacement on UTF-8 text: what keys, names and dialogue lines
// go through.
#include <gtest/gtest.h>

#include "game/story/TextoUtf8.h"

namespace {

using game::TextoUtf8;

// Literal strings go through the text helpers and the returned UTF-8 bytes are compared exactly,
// with no engine, scene or shared state.
TEST(TextoUtf8, CaseChangesLetterByLetterAcrossScripts) {
  struct Case {
    const char* mixed;
    const char* lower;
    const char* upper;
  };
  // Letters map one to one: ß stays ß in upper case instead of becoming SS. × and ÷ sit among the
  // accented letters in Unicode, yet must not be turned into one another.
  const Case cases[] = {
      {"Level_-1", "level_-1", "LEVEL_-1"},
      {"ÁÉÍÓÚ Ñandú Ü", "áéíóú ñandú ü", "ÁÉÍÓÚ ÑANDÚ Ü"},
      {"Çà ÿ Ÿ", "çà ÿ ÿ", "ÇÀ Ÿ Ÿ"},
      {"Łódź Žižek", "łódź žižek", "ŁÓDŹ ŽIŽEK"},
      {"Ἀστερίων Αστερίων", "Ἀστερίων αστερίων", "ἈΣΤΕΡΊΩΝ ΑΣΤΕΡΊΩΝ"},
      {"Минотавр", "минотавр", "МИНОТАВР"},
      {"× ÷ ß 1/2 ¿¡", "× ÷ ß 1/2 ¿¡", "× ÷ ß 1/2 ¿¡"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextoUtf8::Minusculas(c.mixed), c.lower) << c.mixed;
    EXPECT_EQ(TextoUtf8::Mayusculas(c.mixed), c.upper) << c.mixed;
  }
}

TEST(TextoUtf8, BrokenBytesPassThroughUntouched) {
  // The literal is split because a hex escape takes in any hex digits after it: "\xC3B" would be
  // read as one number.
  const std::string broken =
      "A\xC3"
      "B\xFF\xE2\x82"
      "C\xC0\xAF";  // cut sequences, an overlong "/"
  EXPECT_EQ(TextoUtf8::Minusculas(broken),
            "a\xC3"
            "b\xFF\xE2\x82"
            "c\xC0\xAF");
  EXPECT_EQ(TextoUtf8::Recortar("  \xC3 "), "\xC3");
}

TEST(TextoUtf8, FirstLetterUpperTheRestLower) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // A leading space counts as the first character, so "  asterion" gets no capital.
  const Case cases[] = {
      {"xYZ", "Xyz"}, {"ágata", "Ágata"},           {"ñANDÚ", "Ñandú"}, {"x", "X"},
      {"", ""},       {"  asterion", "  asterion"}, {"3pO", "3po"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextoUtf8::PrimeraMayuscula(c.typed), c.name) << c.typed;
}

TEST(TextoUtf8, TrimKnowsUnicodeSpaces) {
  EXPECT_EQ(TextoUtf8::Recortar("\n\t  hera1 \r\n"), "hera1");
  EXPECT_EQ(TextoUtf8::Recortar("\xC2\xA0\xE3\x80\x80"
                                "2 m\xE2\x80\xAF"),
            "2 m");  // no-break, ideographic, narrow
  EXPECT_EQ(TextoUtf8::Recortar(" \t\n "), "");
  EXPECT_EQ(TextoUtf8::Recortar("a  b"), "a  b");
}

TEST(TextoUtf8, ReplaceAllNeverRescansWhatItPutIn) {
  EXPECT_EQ(TextoUtf8::ReemplazarTodo("[X] and [X]", "[X]", ""), " and ");
  EXPECT_EQ(TextoUtf8::ReemplazarTodo("minomino", "mino", "-MINO-"), "-MINO--MINO-");
  // Rescanning the inserted text would never end here, as each "a" brings in another.
  EXPECT_EQ(TextoUtf8::ReemplazarTodo("aaa", "a", "aa"), "aaaaaa");
  // An empty search text matches nothing, so the input comes back unchanged.
  EXPECT_EQ(TextoUtf8::ReemplazarTodo("abc", "", "x"), "abc");
}

}  // namespace
