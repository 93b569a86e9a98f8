/*
 * Turns a set of typed values into one checksummed text and back. Encode appends the value lines
 * and then closes them with a count and a checksum of what it has built; Decode walks the lines in
 * one pass and hands the values over only once the closing line agrees with them. Both rely on the
 * escaping: no key or string can hold a raw space or newline, so lines split at newlines and
 * fields at single spaces.
 */
#include "engine/store/StoreFileFormat.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

constexpr std::string_view kHeader = "laberinto-store 1";

// Each entry is one byte value run through eight shifts with the reflected CRC-32 polynomial,
// which lets Crc32 take a whole byte per step.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

// The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and count
// as control bytes.
bool NeedsEscape(unsigned char c) { return c == '%' || c <= 0x20 || c == 0x7f; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps empty parts: "s name " gives "s", "name" and "", which is how an empty string is stored.
// Even an empty line gives one part, so Decode may read parts[0] unchecked.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t sp = line.find(' ', start);
    if (sp == std::string_view::npos) {
      parts.push_back(line.substr(start));
      return parts;
    }
    parts.push_back(line.substr(start, sp - start));
    start = sp + 1;
  }
}

std::string LineError(int lineNo, std::string_view what) {
  return "line " + std::to_string(lineNo) + ": " + std::string(what);
}

}  // namespace

// The all-ones start and the final inversion belong to standard CRC-32; changing either would make
// existing files fail the check.
uint32_t StoreFileFormat::Crc32(std::string_view data) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string StoreFileFormat::Escape(std::string_view raw) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(raw.size());
  for (unsigned char c : raw) {
    if (NeedsEscape(c)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Stricter than a plain decoder: a raw byte that Escape would have encoded is refused. On false,
// `out` may hold the part decoded so far.
bool StoreFileFormat::Unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Both digits must exist: "%20" passes with index 2 below size 3, while "%2" fails.
      if (i + 2 >= text.size()) return false;
      int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (NeedsEscape(c)) {
      return false;
    } else {
      out += static_cast<char>(c);
    }
  }
  return true;
}

// The map is sorted, so lines come out in key order whatever the order of the writes.
std::string StoreFileFormat::Encode(const Values& values) {
  std::string body(kHeader);
  body += '\n';
  char num[64];
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      body += "i ";
      body += Escape(key);
      body += ' ';
      // to_chars writes no terminating zero; r.ptr marks where the digits end.
      auto r = std::to_chars(num, num + sizeof num, *i);
      body.append(num, r.ptr);
    } else if (const float* f = std::get_if<float>(&value)) {
      body += "f ";
      body += Escape(key);
      body += ' ';
      auto r = std::to_chars(num, num + sizeof num, *f);
      body.append(num, r.ptr);
    } else {
      body += "s ";
      body += Escape(key);
      body += ' ';
      body += Escape(std::get<std::string>(value));
    }
    body += '\n';
  }
  // The checksum is taken before the closing line is appended, so it covers the header and the
  // value lines with their newlines.
  std::snprintf(num, sizeof num, "end %zu %08x\n", values.size(), Crc32(body));
  body += num;
  return body;
}

bool StoreFileFormat::Decode(std::string_view text, Values& out, std::string& error) {
  out.clear();
  Values values;
  // substr clamps on a short text, so a stub fails the comparison instead of throwing. The newline
  // is part of the test: a first line ending in "store 10" is refused.
  if (text.substr(0, kHeader.size() + 1) != std::string(kHeader) + "\n") {
    error = text.empty() ? "the file is empty" : "line 1: not a saved-data file of this game";
    return false;
  }
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    ++lineNo;
    if (nl == std::string_view::npos) {
      error = LineError(lineNo, "the file ends in the middle of a line (cut short)");
      return false;
    }
    std::string_view line = text.substr(pos, nl - pos);
    size_t lineStart = pos;
    pos = nl + 1;
    if (lineNo == 1) continue;
    auto parts = SplitSpaces(line);
    // Value types are one letter long, so no value line can be taken for the closing one.
    if (parts[0] == "end") {
      if (parts.size() != 3) {
        error = LineError(lineNo, "malformed closing line");
        return false;
      }
      size_t count = 0;
      auto rc = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), count);
      uint32_t crc = 0;
      auto rh = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), crc, 16);
      // from_chars stops at the first character it cannot use; comparing ptr with the end rejects
      // leftovers such as "3x".
      if (rc.ec != std::errc() || rc.ptr != parts[1].data() + parts[1].size() || rh.ec != std::errc() ||
          rh.ptr != parts[2].data() + parts[2].size()) {
        error = LineError(lineNo, "malformed closing line");
        return false;
      }
      if (count != values.size()) {
        error = LineError(lineNo, "the closing line counts " + std::to_string(count) + " values but the file holds " +
                                      std::to_string(values.size()));
        return false;
      }
      // Hashes up to the start of the closing line, the same span Encode hashed.
      if (crc != Crc32(text.substr(0, lineStart))) {
        error = "the checksum does not match (the file was altered or damaged)";
        return false;
      }
      if (pos != text.size()) {
        error = LineError(lineNo + 1, "data after the closing line");
        return false;
      }
      // `out` is filled only here, so an error found on a late line still leaves it empty.
      out = std::move(values);
      return true;
    }
    if (parts.size() != 3 || parts[0].size() != 1) {
      error = LineError(lineNo, "expected a type, a key and a value");
      return false;
    }
    std::string key;
    if (!Unescape(parts[1], key)) {
      error = LineError(lineNo, "badly escaped key");
      return false;
    }
    // Checked after unescaping, so "a" and "%61" count as the same key.
    if (values.count(key)) {
      error = LineError(lineNo, "the key \"" + key + "\" appears twice");
      return false;
    }
    std::string_view v = parts[2];
    switch (parts[0][0]) {
      case 'i': {
        int i = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), i);
        // A number too large for an int, such as 3000000000, fails here through r.ec rather than
        // wrapping.
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
          error = LineError(lineNo, "not an integer: " + std::string(v));
          return false;
        }
        values[key] = i;
        break;
      }
      case 'f': {
        float f = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), f);
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
          error = LineError(lineNo, "not a number: " + std::string(v));
          return false;
        }
        values[key] = f;
        break;
      }
      case 's': {
        std::string s;
        if (!Unescape(v, s)) {
          error = LineError(lineNo, "badly escaped text");
          return false;
        }
        values[key] = std::move(s);
        break;
      }
      default:
        error = LineError(lineNo, "unknown value type '" + std::string(parts[0]) + "'");
        return false;
    }
  }
  error = "the closing line is missing (the file was cut short)";
  return false;
}

}  // namespace eng
