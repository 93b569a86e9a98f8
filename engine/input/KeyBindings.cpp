/*
 * Turns a pressed physical key into the key the game reads, and turns the bindings into one line
 * of text and back. Deliver, ToString and Parse share one index order, so the BoundAction values,
 * the default array and any stored text must stay in step.
 */
#include "engine/input/KeyBindings.h"

#include <sstream>
#include <vector>

namespace eng {

Key KeyBindings::OwnKey(BoundAction a) { return KeyBindings{}[a]; }

bool KeyBindings::Bindable(Key k) { return k != Key::None && k != Key::Count && k != Key::F11 && k != Key::F12; }

Key KeyBindings::Deliver(Key physical) const {
  // With W bound to Up, W is found at index 0 and comes back as Key::Up; a key that is not found
  // passes through unchanged.
  for (int i = 0; i < kCount; ++i)
    if (keys[static_cast<size_t>(i)] == physical) return OwnKey(static_cast<BoundAction>(i));
  return physical;
}

std::string KeyBindings::ToString() const {
  std::string s;
  for (Key k : keys) s += (s.empty() ? "" : " ") + std::string(KeyName(k));
  return s;
}

bool KeyBindings::Parse(const std::string& text, KeyBindings* out, std::string* why) {
  std::istringstream in(text);
  std::vector<std::string> names;
  for (std::string w; in >> w;) names.push_back(w);
  if (names.size() != static_cast<size_t>(kCount)) {
    *why = "it names " + std::to_string(names.size()) + " keys, not " + std::to_string(kCount);
    return false;
  }
  // Filled aside and copied out at the end, so a failed Parse leaves *out as it was.
  KeyBindings b;
  for (int i = 0; i < kCount; ++i) {
    Key k = KeyFromName(names[static_cast<size_t>(i)]);
    if (!Bindable(k)) {
      *why = "\"" + names[static_cast<size_t>(i)] + "\" is not a key that can be bound";
      return false;
    }
    for (int j = 0; j < i; ++j)
      if (b.keys[static_cast<size_t>(j)] == k) {
        *why = "\"" + names[static_cast<size_t>(i)] + "\" is bound twice";
        return false;
      }
    b.keys[static_cast<size_t>(i)] = k;
  }
  *out = b;
  return true;
}

}  // namespace eng
