#pragma once
// Turning the names a system gives its languages ("es", "ca_ES.UTF-8", "pt-BR",
// "fr_FR@euro") into the languages the game tells apart, and choosing the system
// language from the preferred locales and the environment.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace eng {

class LanguageCodes {
 public:
  // True for a well-formed code: two or three letters, then optionally a region
  // ("_ES", "-BR"), an encoding (".UTF-8") and a modifier ("@euro").
  static bool IsLanguageCode(std::string_view code);
  // The language of a code, or of an English language name ("Spanish", any case).
  // Well-formed codes of other languages ("de") and malformed text give Unknown.
  static SystemLanguage FromCode(std::string_view code);
  // The system language: the first of `preferred` (the system's preferred locales, in
  // order); when that list names none, the first set one of LANGUAGE (its first
  // entry), LC_ALL, LC_MESSAGES and LANG. The neutral "C" and "POSIX" are skipped
  // everywhere; nothing left gives Unknown.
  static SystemLanguage Detect(const std::vector<std::string>& preferred,
                               const std::function<const char*(const char*)>& getenv);
};

}  // namespace eng
