// The language sheet (content/assets/lang/language_sheet.txt), read into the table of
// each language.
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/story/LanguageManager.h"
#include "tests/fuzz/FuzzTarget.h"

// Loads the same input once as English and once as Spanish, and requires that no entry in the
// resulting table has an empty key; an empty text is accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and reused for the rest of the process, with log output to stderr
  // switched off.
  static eng::Engine* engine = [] {
    eng::Log::SetStderr(false);
    static eng::HeadlessPlatform platform;
    static eng::Engine e(1);
    e.services.platform = &platform;
    return &e;
  }();
  for (auto idioma : {game::LanguageManager::Idioma::English, game::LanguageManager::Idioma::Spanish}) {
    eng::GameObject* obj = nullptr;
    game::LanguageManager* lang = nullptr;
    {
      eng::ConstructionScope scope(*engine);
      obj = engine->CreateObject("LanguageManager");
      lang = obj->AddComponent<game::LanguageManager>();
    }
    lang->nombreHoja = "fuzz.txt";
    lang->idioma = idioma;
    lang->CargarHoja(fuzz::Text(data, size));
    for (const auto& [key, text] : lang->textDB)
      if (key.empty()) fuzz::Broken("no empty key");
    // Each pass gets a new manager, so no entries carry over between languages or inputs.
    engine->DestroyImmediate(obj);
  }
  return 0;
}
