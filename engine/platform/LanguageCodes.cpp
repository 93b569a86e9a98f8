/*
 * Maps a language name or locale code to a language in its tables, or to Unknown. Detect picks the
 * one entry that decides, from the preferred list first and the environment after it, and passes
 * it to FromCode. The first entry that names a language settles the matter, so one missing from
 * the tables gives Unknown and later entries are not tried.
 */
#include "engine/platform/LanguageCodes.h"

#include <cctype>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: a negative char passed to tolower is undefined behaviour.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// One index walks through the language, then an optional region, encoding and modifier, in that
// order: "ca_ES.UTF-8@valencia" passes through all four. Each part checks its own length.
bool LanguageCodes::IsLanguageCode(std::string_view code) {
  size_t i = 0;
  while (i < code.size() && IsAlpha(code[i])) ++i;
  if (i < 2 || i > 3) return false;
  if (i < code.size() && (code[i] == '_' || code[i] == '-')) {
    size_t start = ++i;
    while (i < code.size() && IsAlnum(code[i])) ++i;
    if (i - start < 2 || i - start > 8) return false;
  }
  if (i < code.size() && code[i] == '.') {
    size_t start = ++i;
    while (i < code.size() && (IsAlnum(code[i]) || code[i] == '-')) ++i;
    if (i == start) return false;
  }
  if (i < code.size() && code[i] == '@') {
    size_t start = ++i;
    while (i < code.size() && IsAlnum(code[i])) ++i;
    if (i == start) return false;
  }
  // Leftover characters mean a bad form: "zh-Hant-TW" stops at its second dash and is refused.
  return i == code.size();
}

SystemLanguage LanguageCodes::FromCode(std::string_view code) {
  static const std::pair<const char*, SystemLanguage> names[] = {
      {"english", SystemLanguage::English},       {"spanish", SystemLanguage::Spanish},
      {"catalan", SystemLanguage::Catalan},       {"basque", SystemLanguage::Basque},
      {"french", SystemLanguage::French},         {"italian", SystemLanguage::Italian},
      {"portuguese", SystemLanguage::Portuguese},
  };
  // Full names are compared before the form check, which would refuse "english" for having more
  // than three letters.
  std::string lower = Lower(code);
  for (auto& [name, lang] : names)
    if (lower == name) return lang;
  if (!IsLanguageCode(code)) return SystemLanguage::Unknown;
  // "pt_BR.UTF-8" is cut to "pt"; a bare "pt" has no separator and stays whole.
  std::string lang = lower.substr(0, lower.find_first_of("_-.@"));
  static const std::pair<const char*, SystemLanguage> codes[] = {
      {"en", SystemLanguage::English},     {"eng", SystemLanguage::English}, {"es", SystemLanguage::Spanish},
      {"spa", SystemLanguage::Spanish},    {"ca", SystemLanguage::Catalan},  {"cat", SystemLanguage::Catalan},
      {"eu", SystemLanguage::Basque},      {"eus", SystemLanguage::Basque},  {"baq", SystemLanguage::Basque},
      {"fr", SystemLanguage::French},      {"fra", SystemLanguage::French},  {"fre", SystemLanguage::French},
      {"it", SystemLanguage::Italian},     {"ita", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese},
      {"por", SystemLanguage::Portuguese},
  };
  for (auto& [c, l] : codes)
    if (lang == c) return l;
  return SystemLanguage::Unknown;
}

SystemLanguage LanguageCodes::Detect(const std::vector<std::string>& preferred,
                                     const std::function<const char*(const char*)>& getenv) {
  // Tells values that name no language: "C.UTF-8" is cut to "C" and skipped, as is an empty one.
  auto neutral = [](std::string_view v) {
    std::string_view code = v.substr(0, v.find_first_of(".@_"));
    return code.empty() || code == "C" || code == "POSIX";
  };
  for (auto& p : preferred)
    if (!neutral(p)) return FromCode(p);
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv ? getenv(var) : nullptr;
    // An unset or empty variable passes the choice on to the next in the list.
    if (!v || !*v) continue;
    std::string_view value = v;
    if (std::string_view(var) == "LANGUAGE") {
      // A list such as "ca:es:en"; its first non-empty entry counts.
      size_t start = value.find_first_not_of(':');
      if (start == std::string_view::npos) continue;
      // For ":ca:es" the start is 1 and the next colon 3, giving "ca". With no further colon the
      // length is larger than what remains, and substr stops at the end.
      value = value.substr(start, value.find(':', start) - start);
    }
    if (neutral(value)) continue;
    return FromCode(value);
  }
  return SystemLanguage::Unknown;
}

}  // namespace eng
