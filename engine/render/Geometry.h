#pragma once
// Small plain types of drawing and layout: a point in the plane, a rectangle and a
// colour with alpha. Screen points are pixels with the origin at the bottom-left corner
// of the window and y up (pointer and touches alike); viewport points run 0..1 across
// the camera's rectangle.
#include <cmath>
#include <optional>
#include <string_view>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

// x, y: the lower-left corner; width and height grow right and up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges included.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
};

// Components 0..1; alpha 1 is opaque.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Grey(float v, float a = 1) { return {v, v, v, a}; }
  // "#rgb", "#rrggbb" or "#rrggbbaa" (the '#' may be left out), or a name: white, black,
  // red, green, blue, yellow, cyan, magenta, grey/gray, orange, clear. nullopt otherwise.
  static std::optional<Color> Parse(std::string_view text);
  static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace eng
