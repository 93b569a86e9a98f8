#pragma once
// The keys the player chose for the game's six actions (the four directions, the action,
// back), by physical position (Key). A bound key does its action: Input delivers it as
// that action's own key (Up, Right, Down, Left, Space, Escape), so every reader of the
// keyboard (the minotaur, rune swap, the menus) follows the binding. Keys nobody bound
// keep their meaning (the arrows, WASD, Space and Escape still work), except a key bound
// to another action, which does that action only. The gamepad keeps its fixed buttons.
#include <array>
#include <string>

#include "engine/input/Key.h"

namespace eng {

enum class BoundAction { Up, Right, Down, Left, Action, Back, Count };

struct KeyBindings {
  static constexpr int kCount = static_cast<int>(BoundAction::Count);
  std::array<Key, kCount> keys{Key::Up, Key::Right, Key::Down, Key::Left, Key::Space, Key::Escape};

  Key& operator[](BoundAction a) { return keys[static_cast<size_t>(a)]; }
  Key operator[](BoundAction a) const { return keys[static_cast<size_t>(a)]; }
  bool operator==(const KeyBindings& o) const { return keys == o.keys; }

  // The action's own key (its default binding).
  static Key OwnKey(BoundAction a);
  // The key a physical key is delivered as.
  Key Deliver(Key physical) const;
  // Keys the window keeps for itself and that cannot be bound (F11, F12).
  static bool Bindable(Key k);
  // "Up Right Down Left Space Escape": the key names of KeyName in action order.
  std::string ToString() const;
  // The inverse of ToString. False (with the reason) for anything but six bindable key
  // names, each used once.
  static bool Parse(const std::string& text, KeyBindings* out, std::string* why);
};

}  // namespace eng
