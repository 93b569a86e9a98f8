#pragma once
// Text helpers for what the player reads and types: the language sheet's keys and
// texts, the player's name, the dialogue's replacements. Everything is UTF-8, so a
// name such as "ágata" or "ÑANDÚ" changes case letter by letter, not byte by byte,
// and trimming knows the Unicode spaces as well as the ASCII ones.
//
// Case mapping covers the scripts a player is likely to type here: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic. Other characters are kept as they are, and
// bytes that are not valid UTF-8 pass through untouched (nothing is ever dropped).
#include <string>
#include <string_view>

namespace game {

class TextoUtf8 {
 public:
  static std::string Minusculas(std::string_view s);
  static std::string Mayusculas(std::string_view s);
  // Removes white space from both ends: ASCII space, tab, line breaks, and the Unicode
  // spaces (no-break space, en and em spaces, ideographic space, ...).
  static std::string Recortar(std::string_view s);
  // Every occurrence of `de` becomes `a`, left to right, never re-scanning what was put
  // in. An empty `de` changes nothing.
  static std::string ReemplazarTodo(std::string_view s, std::string_view de, std::string_view a);
  // The first character in upper case and the rest in lower case ("xYZ" gives "Xyz").
  static std::string PrimeraMayuscula(std::string_view s);
  static bool EsEspacio(char32_t c);
};

}  // namespace game
