/*
 * Decodes UTF-8 one character at a time, so that case changes and trimming work on code points
 * instead of bytes. Case changes run through Mapear, which decodes each character, applies one of
 * the two mapping functions and encodes the result again; trimming walks the text with the same
 * decoder. A byte that does not decode is handled alone and carried over, so broken input keeps
 * its content. The text functions return new strings and share no state.
 */
#include "game/story/TextoUtf8.h"

#include <cstdint>

namespace game {
namespace {

// One decoded character: its code point and its length in bytes. An invalid byte is
// reported as a one-byte character with `valid` false, so callers copy it unchanged.
struct Caracter {
  char32_t cp = 0;
  size_t len = 1;
  bool valid = false;
};

// Needs i < s.size(), since the first byte is read unchecked. The lead byte gives the length and
// the top bits, and each following byte adds six more: C3 A1 starts with 3, then (3 << 6) | 0x21
// gives 0xE1, the letter á.
Caracter Decodificar(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1, true};
  size_t len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else
    return {b0, 1, false};
  if (i + len > s.size()) return {b0, 1, false};
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {b0, 1, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // A failed check consumes only one byte, so decoding resumes at the next one: C0 80 would give
  // 0, below the minimum of 0x80 for two bytes, and comes out as two invalid bytes.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {b0, 1, false};
  return {cp, len, true};
}

void Codificar(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Latin Extended-A pairs an upper-case letter at an even code point with its lower
// case at the next one, except in 0x0139..0x0148 and 0x0179..0x017E where the upper
// case sits at the odd code point. 0x0130, 0x0131, 0x0138, 0x0149 and 0x017F have no
// simple partner here.
bool ParImparInvertido(char32_t c) { return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E); }
bool SinPareja(char32_t c) { return c == 0x0130 || c == 0x0131 || c == 0x0138 || c == 0x0149 || c == 0x017F; }

char32_t AMinuscula(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // This must come before the Latin Extended-A rule, whose even-is-upper test would turn 0x0178
  // into 0x0179.
  if (c == 0x0178) return 0xFF;
  if (c >= 0x0100 && c <= 0x017F && !SinPareja(c)) {
    bool mayuscula = ParImparInvertido(c) ? (c % 2 == 1) : (c % 2 == 0);
    return mayuscula ? c + 1 : c;
  }
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 32;  // Greek
  if (c >= 0x0386 && c <= 0x038F) {
    switch (c) {
      case 0x0386:
        return 0x03AC;
      case 0x0388:
        return 0x03AD;
      case 0x0389:
        return 0x03AE;
      case 0x038A:
        return 0x03AF;
      case 0x038C:
        return 0x03CC;
      case 0x038E:
        return 0x03CD;
      case 0x038F:
        return 0x03CE;
      default:
        return c;
    }
  }
  if (c >= 0x0410 && c <= 0x042F) return c + 32;  // Cyrillic
  if (c >= 0x0400 && c <= 0x040F) return c + 80;
  return c;
}

char32_t AMayuscula(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x0178;
  if (c >= 0x0100 && c <= 0x017F && !SinPareja(c)) {
    bool minuscula = ParImparInvertido(c) ? (c % 2 == 0) : (c % 2 == 1);
    return minuscula ? c - 1 : c;
  }
  // Subtracting 32 would give 0x03A2, the gap that AMinuscula also skips, so this form is mapped
  // before the range rule.
  if (c == 0x03C2) return 0x03A3;  // final sigma
  if (c >= 0x03B1 && c <= 0x03CB) return c - 32;
  switch (c) {
    case 0x03AC:
      return 0x0386;
    case 0x03AD:
      return 0x0388;
    case 0x03AE:
      return 0x0389;
    case 0x03AF:
      return 0x038A;
    case 0x03CC:
      return 0x038C;
    case 0x03CD:
      return 0x038E;
    case 0x03CE:
      return 0x038F;
    default:
      break;
  }
  if (c >= 0x0430 && c <= 0x044F) return c - 32;
  if (c >= 0x0450 && c <= 0x045F) return c - 80;
  return c;
}

template <class Fn>
std::string Mapear(std::string_view s, Fn&& fn) {
  std::string out;
  // Both mappings keep the encoded length of a character, so the result needs exactly as many
  // bytes as the input.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    Caracter c = Decodificar(s, i);
    if (c.valid)
      Codificar(fn(c.cp), out);
    else
      out.append(s.substr(i, c.len));
    i += c.len;
  }
  return out;
}

}  // namespace

bool TextoUtf8::EsEspacio(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string TextoUtf8::Minusculas(std::string_view s) { return Mapear(s, AMinuscula); }
std::string TextoUtf8::Mayusculas(std::string_view s) { return Mapear(s, AMayuscula); }

std::string TextoUtf8::Recortar(std::string_view s) {
  size_t inicio = 0;
  while (inicio < s.size()) {
    Caracter c = Decodificar(s, inicio);
    // An invalid byte counts as text, so it stops the trimming on either side.
    if (!c.valid || !EsEspacio(c.cp)) break;
    inicio += c.len;
  }
  // Walk forward to find where the trailing run of spaces begins.
  size_t fin = inicio;
  for (size_t i = inicio; i < s.size();) {
    Caracter c = Decodificar(s, i);
    i += c.len;
    // For "  a b " the first loop stops at 2, fin moves to 3 after the a and to 5 after the b, and
    // the result is the three bytes "a b".
    if (!c.valid || !EsEspacio(c.cp)) fin = i;
  }
  return std::string(s.substr(inicio, fin - inicio));
}

std::string TextoUtf8::ReemplazarTodo(std::string_view s, std::string_view de, std::string_view a) {
  // An empty pattern is found at i itself without moving past it, so the loop below would never
  // end.
  if (de.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  for (size_t p = s.find(de); p != std::string_view::npos; p = s.find(de, i)) {
    out.append(s.substr(i, p - i));
    out.append(a);
    i = p + de.size();
  }
  out.append(s.substr(i));
  return out;
}

std::string TextoUtf8::PrimeraMayuscula(std::string_view s) {
  if (s.empty()) return {};
  // The length is in bytes, so the á of "ágata" is cut off whole as two bytes. The check above
  // matters because the decoder reads the first byte unchecked.
  size_t len = Decodificar(s, 0).len;
  return Mayusculas(s.substr(0, len)) + Minusculas(s.substr(len));
}

}  // namespace game
