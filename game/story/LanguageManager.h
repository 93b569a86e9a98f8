#pragma once
// The language table: every text the player reads (dialogue lines, speaker names,
// menu labels, room names, death messages, banners) is looked up here by a short key.
//
// The table is filled once, at creation, from the language sheet: a text asset with
// one column of keys ("ID") and one column per language ("English", "Spanish"). Rows
// end at "|", cells are split by tabs, keys are trimmed and lower-cased, texts are
// trimmed and know two escapes ("\u00A0" for a no-break space, "\n" for a line feed).
// The sheet's format is documented for writers in docs/texts.md.
//
// The language follows the device: Basque, Catalan and Spanish give Spanish, every
// other language (also one the device does not name) gives English. It never changes
// while the game runs.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/platform/Platform.h"

namespace game {

class LanguageManager : public eng::Behaviour {
 public:
  enum class Idioma { English = 0, Spanish = 1 };
  // The value's name, which is also the header of its column in the sheet.
  static const char* NombreIdioma(Idioma idioma);
  static Idioma IdiomaSegunSistema(eng::SystemLanguage sistema);

  // Authored: the language sheet's text, or nothing when no sheet was assigned.
  std::optional<std::string> languageSheetCSV;
  // Authored: where the sheet came from (its file name), for the error lines.
  std::string nombreHoja;

  Idioma idioma = Idioma::English;
  int columnaId = 0;
  int columnaIdioma = 0;
  std::unordered_map<std::string, std::string> textDB;

  // Registers in the registry, chooses the language from the platform and reads the
  // sheet. Every user asks for texts no earlier than its own Start, so the table is
  // always complete by then.
  void Awake() override;

  // The text of `key`, looked up in lower case (not trimmed). A key that is not in the
  // table logs "El diccionario de idiomas no contiene: " and the lower-cased key, and
  // yields no text.
  std::optional<std::string> GetText(std::string_view key) const;

  // Reads a sheet into the table for the current `idioma` (the steps of Awake after the
  // language choice). Stops at a repeated key or a row too short for the language
  // column, with an error line naming the row; the rows before it stay.
  void CargarHoja(std::string_view hoja);

  // The text of a sheet cell: trimmed, then the two escapes turned into characters.
  static std::string TextoDeCelda(std::string_view celda);
};

}  // namespace game
