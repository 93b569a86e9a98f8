/*
 * Converts between Key values and their English names through one table indexed by the enum's
 * value. KeyFromName searches the same table KeyName reads, so a name written by one is understood
 * by the other.
 */
#include "engine/input/Key.h"

#include <cctype>
#include <string>

namespace eng {

namespace {
// Entries must follow the order of Key. The assert below catches a missing or extra name, but not
// two that are swapped.
const char* const kNames[] = {
    "None",      "A",     "B",      "C",         "D",          "E",        "F",         "G",       "H",        "I",
    "J",         "K",     "L",      "M",         "N",          "O",        "P",         "Q",       "R",        "S",
    "T",         "U",     "V",      "W",         "X",          "Y",        "Z",         "0",       "1",        "2",
    "3",         "4",     "5",      "6",         "7",          "8",        "9",         "Space",   "Escape",   "Return",
    "Backspace", "Tab",   "Delete", "Home",      "End",        "PageUp",   "PageDown",  "Up",      "Down",     "Left",
    "Right",     "F1",    "F2",     "F3",        "F4",         "F5",       "F6",        "F7",      "F8",       "F9",
    "F10",       "F11",   "F12",    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Minus",
    "Equals",    "Comma", "Period", "Slash",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count), "a name per key");

// The casts matter: tolower is undefined for negative values, which plain char can give for
// non-ASCII bytes.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

const char* KeyName(Key k) {
  int i = static_cast<int>(k);
  return (i >= 0 && i < static_cast<int>(Key::Count)) ? kNames[i] : "None";
}

// Starts at 1, so "None" and unknown names both end as Key::None and callers can't tell them
// apart. The aliases are accepted on input only; KeyName returns "Return" and "Escape".
Key KeyFromName(std::string_view name) {
  for (int i = 1; i < static_cast<int>(Key::Count); ++i)
    if (SameName(name, kNames[i])) return static_cast<Key>(i);
  if (SameName(name, "Enter")) return Key::Return;
  if (SameName(name, "Esc")) return Key::Escape;
  return Key::None;
}

}  // namespace eng
