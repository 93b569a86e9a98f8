#pragma once
// Helpers for text that comes from outside the game (files a player or a tool hands
// it, command lines, URLs): reading a whole file with a bound on its size, dropping a
// UTF-8 byte-order mark, and quoting a piece of it in an error message so that control
// bytes and stray bytes show as escapes instead of reaching the terminal raw.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The bound on every text file the game reads from outside (input scripts, rooms,
// pictures, the language sheet): far beyond any real one, small enough that a wrong
// path (/dev/zero, a disk image) ends in a message instead of exhausting memory.
constexpr size_t kMaxOutsideFileBytes = 16u << 20;

// Reads the whole file at `path` into `out`. False with `error` "<path>: <why>" for a
// file that cannot be opened, a folder, a read error, or one larger than `maxBytes`
// (read no further than that, so endless devices end too). `what` names the file in
// the message ("the input file").
bool ReadOutsideFile(const std::string& path, const std::string& what, std::string* out, std::string* error,
                     size_t maxBytes = kMaxOutsideFileBytes);

// Drops a UTF-8 byte-order mark at the start of `text`; true if there was one.
bool DropByteOrderMark(std::string& text);

// `text` for a message, in single quotes: printable ASCII and well-formed UTF-8 as they
// are, a quote, a backslash and every other byte escaped (\n, \t, \x0b, ...), cut after
// `maxBytes` of the original with "..." (e.g. Quoted("a\x01") is "'a\x01'").
// `quote` is the quote mark to use (and escape); '\0' for none (the escapes only).
std::string Quoted(std::string_view text, size_t maxBytes = 40, char quote = '\'');

}  // namespace eng
