/*
 * Compares the name of the language the game would use with the name of the one asked for, and
 * words a log line when they differ.
 */
#include "app/LanguageNote.h"

#include "game/story/LanguageManager.h"

namespace laberinto {

std::string LanguageNote(const std::string& langOption, eng::SystemLanguage asked) {
  using game::LanguageManager;
  const char* usado = LanguageManager::NombreIdioma(LanguageManager::IdiomaSegunSistema(asked));
  const std::string nombre = eng::SystemLanguageName(asked);
  const std::string fuente = langOption.empty() ? "the system's language" : "--lang " + langOption;
  const std::string texto = std::string("Language: ") + usado + " (";
  // Unknown with a --lang value means the option matched no language, so the note quotes the
  // option itself instead of a language name.
  if (asked == eng::SystemLanguage::Unknown) {
    if (langOption.empty()) return "";  // no language set at all: English, as everywhere
    return texto + fuente + " names no language the game knows; it has English and Spanish texts)";
  }
  // Compared by text, so the note stays silent only where both name functions spell the language
  // alike.
  if (nombre == usado) return "";
  if (asked == eng::SystemLanguage::Catalan || asked == eng::SystemLanguage::Basque)
    return texto + fuente + " is " + nombre + ", which reads the Spanish texts)";
  return texto + fuente + " is " + nombre + ", which has no texts; the game has English and Spanish)";
}

}  // namespace laberinto
