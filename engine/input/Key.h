#pragma once
// Keys by physical position on a US layout (the SDL scancode), so WASD stays under the
// left hand on AZERTY or Dvorak keyboards too. KeyName gives a stable English name
// ("Space", "Escape", "A", "Up", "F11", ...) used by input scripts; KeyFromName is its
// inverse (case-insensitive; Key::None for an unknown name).
#include <string_view>

namespace eng {

enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Escape, Return, Backspace, Tab, Delete, Home, End, PageUp, PageDown,
  Up, Down, Left, Right,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash,
  Count
};

const char* KeyName(Key k);
Key KeyFromName(std::string_view name);

}  // namespace eng
