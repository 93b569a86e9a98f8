// The game's own language sheet: it loads cleanly in both languages, holds every key
// that the code and content ask for (content/assets/lang/required_keys.txt) with the
// markers the game fills in, and its Spanish punctuation is complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"
#include "game/story/TextoUtf8.h"

namespace {

using game::LanguageManager;
using game::TextoUtf8;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened is recorded as a
// failure without stopping the test, and the caller gets an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The key keeps the spelling of the list, for messages; lookups lower its case first. The line
// counts from 1.
struct RequiredKey {
  std::string key;
  std::vector<std::string> markers;
  int line;
};

// A line is a key followed by its markers, split at whitespace, so a marker can't contain a space:
// "Greeting [name] [x]" gives one key and two markers.
std::vector<RequiredKey> ReadRequiredKeys() {
  std::vector<RequiredKey> keys;
  std::istringstream in(ReadFile(std::string(LAB_SOURCE_ASSETS) + "/lang/required_keys.txt"));
  std::string line;
  // The count advances in the loop header, so skipped lines still count and the reported number
  // matches the file.
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream words(line);
    RequiredKey k{{}, {}, n};
    // A blank line fails the extraction and short-circuits before key[0] is read. A '#' starts a
    // comment only as the first character of the first word.
    if (!(words >> k.key) || k.key[0] == '#') continue;
    for (std::string m; words >> m;) k.markers.push_back(m);
    keys.push_back(k);
  }
  return keys;
}

// The whole table of one language, loaded from the game's sheet as the scene does.
struct LoadedSheet {
  // The device language is set before the manager exists, and the sheet is assigned while the
  // construction scope is still open, since that scope closes only when this constructor returns.
  explicit LoadedSheet(eng::SystemLanguage l) {
    device.language = l;
    engine.services.platform = &device;
    engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    eng::ConstructionScope scope(engine);
    lang = engine.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    // The sheet reaches the table the way the game's scene hands it over: read as text
    // from the asset folder.
    std::string text, error;
    EXPECT_TRUE(assets.ReadText("lang/language_sheet.txt", &text, &error)) << error;
    lang->languageSheetCSV = text;
    lang->nombreHoja = "language_sheet.txt";
  }
  // Declared before the engine, so it is destroyed after it and the engine's platform pointer
  // stays valid throughout.
  eng::HeadlessPlatform device;
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::LogCapture log;
  eng::Engine engine;
  LanguageManager* lang = nullptr;
};

// Counts matches that don't overlap, byte by byte: "////" holds one "///", "//////" two. The
// searched text must not be empty, or the position would never advance.
size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// The consent panels speak their own language, whatever the game's.
bool IsForeignConsent(const std::string& key) {
  // Searching backwards from position 0 tests for a prefix: "privacidad_en_x" is foreign,
  // "privacidad_es_x" and "level_1" are not.
  return key.rfind("privacidad_", 0) == 0 && key.rfind("privacidad_es_", 0) != 0;
}

class GameSheet : public ::testing::Test {
 protected:
  LoadedSheet english{eng::SystemLanguage::English};
  LoadedSheet spanish{eng::SystemLanguage::Spanish};
};

TEST_F(GameSheet, LoadsInBothLanguagesWithoutAnError) {
  for (LoadedSheet* s : {&english, &spanish}) {
    for (const auto& line : s->log.Lines()) ADD_FAILURE() << line.text;
  }
  EXPECT_EQ(*english.lang->GetText("id"), "English");
  EXPECT_EQ(*spanish.lang->GetText("id"), "Spanish");
  // Equal sizes, together with the marker test finding every English key in Spanish, mean both
  // tables hold the same keys.
  EXPECT_EQ(english.lang->textDB.size(), spanish.lang->textDB.size());
}

TEST_F(GameSheet, HoldsEveryRequiredKeyWithItsMarkersInBothLanguages) {
  std::vector<RequiredKey> required = ReadRequiredKeys();
  // Without this an unreadable or empty list would pass with nothing checked.
  ASSERT_FALSE(required.empty());
  std::map<std::string, int> seen;
  for (const RequiredKey& r : required) {
    // The tables are searched in lower case, so two entries that differ only in case count as a
    // repeat.
    std::string key = TextoUtf8::Minusculas(r.key);
    EXPECT_FALSE(seen.count(key)) << "required_keys.txt line " << r.line << " repeats " << r.key;
    seen[key] = r.line;
    for (LoadedSheet* s : {&english, &spanish}) {
      const char* language = LanguageManager::NombreIdioma(s->lang->idioma);
      auto it = s->lang->textDB.find(key);
      if (it == s->lang->textDB.end()) {
        ADD_FAILURE() << r.key << " (required_keys.txt line " << r.line << ") has no " << language << " text";
        // Skips the checks that would dereference the missing entry; the other language is still
        // examined.
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << r.key << " is empty in " << language;
      for (const std::string& m : r.markers) {
        EXPECT_NE(it->second.find(m), std::string::npos) << r.key << " in " << language << " lacks " << m;
      }
    }
  }
}

// Keys that the game's code and content name as literals: GetText("...") and the
// authored key fields of fixed labels, sound packs and items. Keys built at run time
// ("Level_" and a number) are listed in required_keys.txt instead.
TEST_F(GameSheet, HoldsEveryKeyTheSourcesNameLiterally) {
  namespace fs = std::filesystem;
  // Group 1 is the quoted key. A variable argument or a comparison with == doesn't match, but a
  // literal that begins a concatenation inside GetText( is taken as a whole key.
  const std::regex use(R"re((?:GetText\s*\(|\b(?:idTexto|idLangPackSonidos|idTextoObjeto)\s*=)\s*"([^"]+)")re");
  const fs::path root = fs::path(LAB_TEST_DIR).parent_path();
  size_t found = 0;
  for (const char* folder : {"game", "content"}) {
    // Iterating over a folder that doesn't exist would throw.
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string code = ReadFile(entry.path().string());
      // The matches point into the file's text, which must therefore outlive the loop.
      for (std::sregex_iterator m(code.begin(), code.end(), use), end; m != end; ++m) {
        ++found;
        const std::string key = TextoUtf8::Minusculas((*m)[1].str());
        for (LoadedSheet* s : {&english, &spanish}) {
          EXPECT_TRUE(s->lang->textDB.count(key))
              << entry.path().lexically_relative(root).string() << " asks for \"" << (*m)[1].str()
              << "\", which has no " << LanguageManager::NombreIdioma(s->lang->idioma) << " text";
        }
      }
    }
  }
  // The total goes into the test report and is compared with nothing.
  RecordProperty("literal_keys", static_cast<int>(found));
}

TEST_F(GameSheet, FilledMarkersAgreeBetweenTheLanguages) {
  // Case matters: "[x]" and "[X]" are counted apart.
  const char* markers[] = {"[name]", "[input]", "[x]", "[y]", "[X]", "///", "Asterion"};
  for (const auto& [key, englishText] : english.lang->textDB) {
    auto es = spanish.lang->textDB.find(key);
    ASSERT_NE(es, spanish.lang->textDB.end()) << key;
    for (const char* m : markers) {
      EXPECT_EQ(Count(englishText, m), Count(es->second, m)) << key << ": " << m << " differs between the languages";
    }
  }
}

TEST_F(GameSheet, RoomNamesHaveOneDotAndItemsOneSeparator) {
  for (LoadedSheet* s : {&english, &spanish}) {
    for (const auto& [key, text] : s->lang->textDB) {
      if (key.rfind("level_", 0) == 0) {
        EXPECT_EQ(Count(text, "."), 1u) << key << ": " << text;
      }
      if (key.rfind("obj_", 0) == 0) {
        // Fatal, because the position found below needs exactly one separator. "Key///Opens"
        // passes with p = 3 and 6 < 11; "Key///" fails the last check, as 6 is not below 6.
        ASSERT_EQ(Count(text, "///"), 1u) << key;
        size_t p = text.find("///");
        EXPECT_GT(p, 0u) << key << " has no header";
        EXPECT_LT(p + 3, text.size()) << key << " has no description";
      }
    }
  }
}

TEST_F(GameSheet, SpanishQuestionsAndExclamationsOpenAsTheyClose) {
  for (const auto& [key, text] : spanish.lang->textDB) {
    if (IsForeignConsent(key)) continue;
    // Only the totals are compared, not order or nesting: "¡¿Qué?!" balances with one of each.
    EXPECT_EQ(Count(text, "¿"), Count(text, "?")) << key << ": " << text;
    EXPECT_EQ(Count(text, "¡"), Count(text, "!")) << key << ": " << text;
  }
}

}  // namespace
