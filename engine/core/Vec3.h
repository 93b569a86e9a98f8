#pragma once
// A position or direction in the world: three floats. Tiles lie on whole-number x and y;
// every position of one room shares one z.
//
// Two equalities matter to the game:
//  - operator== is the engine's "stands on" test: the squared distance is below 1e-10
//    (9.9999994e-11 as a float), so positions closer than 0.00001 are the same tile.
//  - ExactlyEqual compares the three components bit for bit; lists of tile positions and
//    maps keyed by position use it (see Vec3ExactHash).
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace eng {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(const Vec3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Magnitude(); }
  static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  static Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  // Approximate equality: squared distance below 9.9999994e-11.
  bool operator==(const Vec3& o) const { return (*this - o).SqrMagnitude() < 9.9999994e-11f; }
  bool operator!=(const Vec3& o) const { return !(*this == o); }

  // Bit-exact component equality, as used by lists of tile positions.
  bool ExactlyEqual(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

inline Vec3 operator*(float s, const Vec3& v) { return v * s; }

// Hash and equality for containers keyed by exact position.
struct Vec3ExactHash {
  size_t operator()(const Vec3& v) const {
    auto h = [](float f) {
      if (f == 0.0f) f = 0.0f;  // +0 and -0 hash alike, as they compare equal
      unsigned u;
      std::memcpy(&u, &f, sizeof u);
      return static_cast<size_t>(u);
    };
    size_t s = h(v.x);
    s ^= h(v.y) + 0x9e3779b97f4a7c15ull + (s << 6) + (s >> 2);
    s ^= h(v.z) + 0x9e3779b97f4a7c15ull + (s << 6) + (s >> 2);
    return s;
  }
};
struct Vec3ExactEq {
  bool operator()(const Vec3& a, const Vec3& b) const { return a.ExactlyEqual(b); }
};

}  // namespace eng
