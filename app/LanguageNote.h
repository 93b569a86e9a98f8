#pragma once
// The one log line that tells a player which language the game speaks when it is not
// the one asked for: a --lang code the game has no texts for, or a system language
// without texts of its own. Nothing to say (an empty text) when the texts are the ones
// asked for.
#include <string>

#include "engine/platform/Platform.h"

namespace laberinto {

// `langOption` is the --lang value ("" when not given); `asked` the language the
// platform reports (from --lang, or else from the system's locales).
std::string LanguageNote(const std::string& langOption, eng::SystemLanguage asked);

}  // namespace laberinto
