// The language sheet (content/assets/lang/language_sheet.txt), read into the table of
// each language.
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::Log::SetStderr(false), true);
  (void)quiet;
  for (auto idioma : {game::LanguageManager::Idioma::English, game::LanguageManager::Idioma::Spanish}) {
    eng::Engine engine(1);
    eng::HeadlessPlatform platform;
    engine.services.platform = &platform;
    eng::ConstructionScope scope(engine);
    auto* lang = engine.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    lang->nombreHoja = "fuzz.txt";
    lang->idioma = idioma;
    lang->CargarHoja(fuzz::Text(data, size));
    for (const auto& [key, text] : lang->textDB)
      if (key.empty()) fuzz::Broken("no empty key");
  }
  return 0;
}
