/*
 * Brings in text from outside and makes pieces of it fit to show. ReadOutsideFile loads a file in
 * blocks up to a limit, and DropByteOrderMark can then strip the mark from the result. Quoted
 * walks a text byte by byte, using Utf8Length to tell real characters from stray bytes and
 * Invisible to pick out those that need an escape although well formed.
 */
#include "engine/core/OutsideText.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace eng {

// `out` must not be null and is assigned only on success; `error` may be null.
bool ReadOutsideFile(const std::string& path, const std::string& what, std::string* out, std::string* error,
                     size_t maxBytes) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  std::error_code ec;
  // Tested before opening, because on some platforms a folder opens as a stream and fails only
  // when read.
  if (std::filesystem::is_directory(path, ec)) return fail(what + " cannot be read: it is a folder");
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail(what + " cannot be read");
  std::string text;
  char block[65536];
  while (f) {
    f.read(block, sizeof block);
    std::streamsize got = f.gcount();
    if (got <= 0) break;
    // Checked before appending, so `text` never grows past maxBytes; a file of exactly that size
    // is accepted.
    if (text.size() + static_cast<size_t>(got) > maxBytes)
      return fail(what + " is larger than " + std::to_string(maxBytes >> 20) + " MiB");
    text.append(block, static_cast<size_t>(got));
  }
  if (f.bad()) return fail("reading " + what + " failed");
  *out = std::move(text);
  return true;
}

bool DropByteOrderMark(std::string& text) {
  if (text.rfind("\xEF\xBB\xBF", 0) != 0) return false;
  text.erase(0, 3);
  return true;
}

namespace {
// Length of the well-formed UTF-8 sequence of two or more bytes at `s`, or 0.
size_t Utf8Length(std::string_view s) {
  auto c = static_cast<unsigned char>(s[0]);
  // Bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong ones,
  // so they give 0. Bytes from 0xF5 up come out as 3 here and are turned down by the next test.
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (c >= 0xF5 || n == 0 || s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  auto c1 = static_cast<unsigned char>(s[1]);
  if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))
    return 0;  // overlong, surrogate or beyond U+10FFFF
  return n;
}
// Characters that print as nothing (C1 controls, zero-width and direction marks, the
// byte-order mark): escaped, or a message would hide them.
bool Invisible(uint32_t cp) {
  return (cp >= 0x80 && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF;
}
}  // namespace

std::string Quoted(std::string_view text, size_t maxBytes, char quote) {
  // The cut counts bytes and may split a character. The remaining lead byte then fails Utf8Length
  // and is escaped: a two-byte C3 A9 cut at 1 shows as \xc3.
  bool cut = text.size() > maxBytes;
  if (cut) text = text.substr(0, maxBytes);
  std::string out;
  if (quote) out += quote;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && (quote == 0 || c != static_cast<unsigned char>(quote)) && c != '\\') {
      out += static_cast<char>(c);
      ++i;
    } else if (size_t n = c >= 0x80 ? Utf8Length(text.substr(i)) : 0; n > 0) {
      uint32_t cp = n == 2 ? c & 0x1Fu : n == 3 ? c & 0x0Fu : c & 0x07u;
      for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
      if (Invisible(cp)) {
        char u[16];
        std::snprintf(u, sizeof u, "\\u{%04x}", static_cast<unsigned>(cp));
        out += u;
      } else {
        out.append(text.substr(i, n));
      }
      i += n;
    } else {
      switch (c) {
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\\':
          out += "\\\\";
          break;
        default: {
          // The quote mark is a parameter, so it cannot be a case label.
          if (c == static_cast<unsigned char>(quote)) {
            out += '\\';
            out += quote;
            break;
          }
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        }
      }
      ++i;
    }
  }
  if (quote) out += quote;
  // Placed after the closing quote, so the dots do not read as part of the text.
  if (cut) out += "...";
  return out;
}

}  // namespace eng
