// The language table: language choice, the sheet's separators, header, trimming, case,
// escapes, and the stops at a broken row.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/services/ServiceOptions.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"

namespace {

using game::LanguageManager;
using Idioma = game::LanguageManager::Idioma;

// Builds a language table the way the scene does: the sheet is assigned before the
// object's creation step runs.
struct Table {
  explicit Table(eng::SystemLanguage l, std::optional<std::string> sheet) {
    device.language = l;
    // Several tests provoke errors on purpose, so printing is switched off here and back on in the
    // destructor. The setting is global and would otherwise outlive the table.
    eng::Log::SetStderr(false);
    engine.services.platform = &device;
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    // The scope closes when this constructor ends, and the creation step that reads the sheet runs
    // then. The device language, the platform and the sheet must all be set before that point; a
    // sheet assigned later would not be loaded.
    eng::ConstructionScope scope(engine);
    lang = engine.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    lang->languageSheetCSV = std::move(sheet);
    lang->nombreHoja = "test.txt";
  }
  ~Table() { eng::Log::SetStderr(true); }
  // The marker tells a key that is absent from one whose text is empty, which is a valid entry.
  std::string Text(std::string_view key) { return lang->GetText(key).value_or("<missing>"); }
  // Declared before the engine, so it is destroyed after it: the engine keeps a pointer to this
  // device.
  eng::HeadlessPlatform device;
  eng::Engine engine;
  // Members are built before the constructor's body runs, so the capture already listens while the
  // sheet is being loaded.
  eng::LogCapture log;
  LanguageManager* lang = nullptr;
};

// Tabs part the cells and a bar ends each row. The line break after a bar therefore belongs to the
// next row's first cell, and trimming the key removes it.
const std::string kSheet =
    "ID\tEnglish\tSpanish|\n"
    "hera1\tAt last.\tPor fin.|\n"
    "Menu_Continue\tContinue\tContinuar|\n";

TEST(LanguageChoice, SpanishForSpanishCatalanAndBasqueEnglishForEveryOtherLanguage) {
  struct Case {
    eng::SystemLanguage device;
    Idioma expected;
  };
  const Case cases[] = {
      {eng::SystemLanguage::Spanish, Idioma::Spanish},    {eng::SystemLanguage::Catalan, Idioma::Spanish},
      {eng::SystemLanguage::Basque, Idioma::Spanish},     {eng::SystemLanguage::English, Idioma::English},
      {eng::SystemLanguage::French, Idioma::English},     {eng::SystemLanguage::Italian, Idioma::English},
      {eng::SystemLanguage::Portuguese, Idioma::English}, {eng::SystemLanguage::Unknown, Idioma::English},
  };
  for (const Case& c : cases) {
    Table t(c.device, kSheet);
    EXPECT_EQ(t.lang->idioma, c.expected) << static_cast<int>(c.device);
    EXPECT_EQ(t.Text("hera1"), c.expected == Idioma::Spanish ? "Por fin." : "At last.");
    // The header is stored like any other row, under the key "id", so its text is the name of the
    // column that was read.
    EXPECT_EQ(t.Text("id"), LanguageManager::NombreIdioma(c.expected));
  }
}

TEST(LanguageChoice, TheLangOptionOfTheCommandLineChoosesTheTable) {
  struct Case {
    const char* code;
    Idioma expected;
  };
  // Only the language part of the code counts: "eu_ES.UTF-8" is taken as Basque and so gives
  // Spanish, while "pt-BR" gives English.
  const Case cases[] = {
      {"es", Idioma::Spanish},    {"ca", Idioma::Spanish},    {"eu_ES.UTF-8", Idioma::Spanish}, {"en", Idioma::English},
      {"fr_FR", Idioma::English}, {"pt-BR", Idioma::English}, {"de", Idioma::English},
  };
  for (const Case& c : cases) {
    eng::CommandLine cl;
    eng::ServiceOptions::Declare(cl);
    ASSERT_TRUE(cl.Parse(std::vector<std::string>{"--lang", c.code})) << cl.error();
    eng::DesktopPlatform device({eng::RuntimePlatform::LinuxPlayer, eng::ServiceOptions::Read(cl).lang, 160});
    eng::Engine engine;
    engine.services.platform = &device;
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    LanguageManager* lang = nullptr;
    {
      // The scope has its own block so that it closes, and the table loads, before the expectation
      // below.
      eng::ConstructionScope scope(engine);
      lang = engine.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
      lang->languageSheetCSV = kSheet;
    }
    EXPECT_EQ(lang->idioma, c.expected) << c.code;
  }
}

TEST(LanguageChoice, NoPlatformServiceMeansEnglish) {
  eng::Engine engine;
  engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
  LanguageManager* lang = nullptr;
  {
    eng::ConstructionScope scope(engine);
    lang = engine.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    lang->languageSheetCSV = kSheet;
  }
  EXPECT_EQ(lang->idioma, Idioma::English);
  EXPECT_EQ(*lang->GetText("hera1"), "At last.");
}

TEST(LanguageSheet, MissingSheetLogsTheErrorAndEveryLookupFails) {
  // No value here means that no sheet was assigned. Loading then leaves the table empty, and a
  // lookup returns no value and logs the key instead of failing hard.
  Table t(eng::SystemLanguage::English, std::nullopt);
  EXPECT_TRUE(t.log.Contains("There is no CSV sheet for languages assigned in the controller inspector."));
  EXPECT_TRUE(t.lang->textDB.empty());
  EXPECT_FALSE(t.lang->GetText("hera1").has_value());
  EXPECT_TRUE(t.log.Contains("El diccionario de idiomas no contiene: hera1"));
}

TEST(LanguageSheet, KeysAreTrimmedAndLowerCasedLookupsLowerButDoNotTrim) {
  Table t(eng::SystemLanguage::English,
          "ID\tEnglish\tSpanish|\n   Level_3 \t  2. The Bronze Gallery   \t 2. La galería de bronce |\n");
  EXPECT_EQ(t.Text("level_3"), "2. The Bronze Gallery");
  EXPECT_EQ(t.Text("LEVEL_3"), "2. The Bronze Gallery");
  EXPECT_EQ(t.Text("Level_3"), "2. The Bronze Gallery");
  // Cleared so that the message checked below can only come from the lookup with the leading
  // space.
  t.log.Clear();
  EXPECT_FALSE(t.lang->GetText(" Level_3").has_value());
  // The second space in the message is the key's own: the lookup lowered its case but left the
  // space, so it did not match "level_3".
  EXPECT_TRUE(t.log.Contains("El diccionario de idiomas no contiene:  level_3"));
}

TEST(LanguageSheet, TheTwoEscapesAreExactAndCaseSensitive) {
  // The doubled backslashes put a real backslash in the sheet, so the loader has to turn the
  // escapes into characters.
  Table t(eng::SystemLanguage::English,
          "ID\tEnglish|\n"
          "two_lines\tFirst\\nsecond|\n"
          "unit\t12\\u00A0m and 3\\u00A0s|\n"
          "not_escapes\t\\N \\U00A0 \\u00a0 \\t|\n");
  EXPECT_EQ(t.Text("two_lines"), "First\nsecond");
  // The no-break space is the two bytes C2 A0 in UTF-8. Both escapes in the line are replaced, not
  // just the first.
  EXPECT_EQ(t.Text("unit"), "12\xC2\xA0m and 3\xC2\xA0s");
  EXPECT_EQ(t.Text("not_escapes"), "\\N \\U00A0 \\u00a0 \\t");
}

TEST(LanguageSheet, RowsEndAtBarsNotAtLineBreaksAndEmptyPiecesAreDropped) {
  // Splitting at the bars gives empty pieces, one of line breaks only, one with an empty key cell
  // and a last one of blanks. None of them may end the loading, since row "b" comes after most of
  // them.
  Table t(eng::SystemLanguage::Spanish,
          "||ID\tEnglish\tSpanish||a\tA\tUna línea\npartida en dos|\n\n|\t\tfila sin clave|  \n"
          "b\tB\t\t|\n   ");
  EXPECT_EQ(t.Text("a"), "Una línea\npartida en dos");
  EXPECT_EQ(t.Text("b"), "");            // an empty text is a text
  EXPECT_EQ(t.lang->textDB.size(), 3u);  // "id", "a", "b": the keyless and blank rows are skipped
  // Skipped pieces are not errors, so nothing is logged for them.
  EXPECT_TRUE(t.log.Lines().empty());
}

TEST(LanguageSheet, AHeaderWithoutTheLanguagesColumnMapsEveryKeyToItsOwnKeyCell) {
  Table t(eng::SystemLanguage::Spanish, "ID\tEnglish|\n  Menu_Continue \tContinue|\nhera1\tAt last.|\n");
  // Column 0 is the fallback and here also holds the keys. Only the key is lowered, not the text,
  // so "menu_continue" gives "Menu_Continue".
  EXPECT_EQ(t.lang->columnaIdioma, 0);
  EXPECT_EQ(t.Text("menu_continue"), "Menu_Continue");
  EXPECT_EQ(t.Text("hera1"), "hera1");
  EXPECT_EQ(t.Text("id"), "ID");
}

TEST(LanguageSheet, AHeaderWithoutTheKeyOrTheLanguagesColumnIsReportedWithTheFile) {
  const std::pair<const char*, const char*> casos[] = {
      {"ID\tFrench|\nhera1\tEnfin.|\n",
       "test.txt, line 1: the header has no English column; every text reads as its key."},
      {"Key\tEnglish|\nhera1\tAt last.|\n",
       "test.txt, line 1: the header has no \"ID\" column; column 1 is taken as the keys."},
      {"\x01\x7f\xfe|", "test.txt, line 1: the header has no English column; every text reads as its key."},
  };
  for (auto& [hoja, mensaje] : casos) {
    Table t(eng::SystemLanguage::English, hoja);
    EXPECT_TRUE(t.log.Contains(mensaje)) << hoja;
  }
  // The counter-case: without it the loop above would also pass if every sheet were reported.
  Table bien(eng::SystemLanguage::English, kSheet);
  EXPECT_FALSE(bien.log.Contains("the header has no"));
}

TEST(LanguageSheet, TheKeyColumnIsTheCellExactlyNamedIdAndTheLanguageCellIsTrimmed) {
  Table t(eng::SystemLanguage::English, "Notes\tID\t English \tSpanish|\nfor Hera\thera1\tAt last.\tPor fin.|\n");
  // These columns count from 0, while the log messages count from 1: index 2 here would be
  // reported as column 3.
  EXPECT_EQ(t.lang->columnaId, 1);
  EXPECT_EQ(t.lang->columnaIdioma, 2);
  EXPECT_EQ(t.Text("hera1"), "At last.");
  EXPECT_EQ(t.Text("id"), "English");
}

TEST(LanguageSheet, ARepeatedKeyStopsLoadingAtThatRowAndNamesIt) {
  Table t(eng::SystemLanguage::English,
          "ID\tEnglish\tSpanish|\nhera1\tAt last.\tPor fin.|\nherc2\tOops.\tUy.|\n"
          "HERA1\tAgain.\tOtra vez.|\nhera3\tLeave us.\tDéjanos.|\n");
  EXPECT_EQ(t.Text("hera1"), "At last.");
  EXPECT_EQ(t.Text("herc2"), "Oops.");
  EXPECT_FALSE(t.lang->textDB.count("hera3"));
  EXPECT_EQ(t.log.Count("test.txt, line 4: the key \"hera1\" is already in the sheet; the rows after it are not read."),
            1u);
}

TEST(LanguageSheet, ARowTooShortForTheLanguageColumnStopsOnlyThatLanguage) {
  // Row "b" has two cells. Spanish needs the third, so loading stops there and "c" is lost as
  // well, although its own row is complete; English needs only the second and reads all the rows.
  const std::string sheet = "ID\tEnglish\tSpanish|\na\tA\tUna|\nb\tB|\nc\tC\tCe|\n";
  {
    Table t(eng::SystemLanguage::Spanish, sheet);
    EXPECT_EQ(t.Text("a"), "Una");
    EXPECT_FALSE(t.lang->textDB.count("b"));
    EXPECT_FALSE(t.lang->textDB.count("c"));
    EXPECT_TRUE(
        t.log.Contains("test.txt, line 3: the row \"b\" has 2 cells, too few for the Spanish column (3); the rows "
                       "after it are not read."));
  }
  {
    Table t(eng::SystemLanguage::English, sheet);
    EXPECT_EQ(t.Text("b"), "B");
    EXPECT_EQ(t.Text("c"), "C");
  }
}

TEST(LanguageSheet, AByteOrderMarkBeforeTheHeaderIsIgnored) {
  // Were the three mark bytes left in place, the first cell would not be exactly "ID" and the
  // lookup of "id" below would find nothing.
  Table t(eng::SystemLanguage::English, "\xEF\xBB\xBFID\tEnglish\tSpanish|\nhera1\tAt last.\tPor fin.|");
  EXPECT_EQ(t.Text("id"), "English");
  EXPECT_EQ(t.Text("hera1"), "At last.");
}

}  // namespace
