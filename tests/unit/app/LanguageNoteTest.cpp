// The log line about the language: said when the game speaks another language than the
// one asked for, and why; silent when the texts are the ones asked for.
#include <gtest/gtest.h>

#include "app/LanguageNote.h"

namespace {

using eng::SystemLanguage;

TEST(LanguageNote, SaysWhichLanguageIsUsedAndWhy) {
  struct Caso {
    std::string lang;
    SystemLanguage asked;
    std::string esperado;
  } casos[] = {
      {"fr", SystemLanguage::French,
       "Language: English (--lang fr is French, which has no texts; the game has English and Spanish)"},
      {"xx", SystemLanguage::Unknown,
       "Language: English (--lang xx names no language the game knows; it has English and Spanish texts)"},
      {"ca", SystemLanguage::Catalan, "Language: Spanish (--lang ca is Catalan, which reads the Spanish texts)"},
      {"", SystemLanguage::Italian,
       "Language: English (the system's language is Italian, which has no texts; the game has English and Spanish)"},
      {"es", SystemLanguage::Spanish, ""},
      {"en", SystemLanguage::English, ""},
      {"", SystemLanguage::Unknown, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(laberinto::LanguageNote(c.lang, c.asked), c.esperado) << c.lang;
}

}  // namespace
