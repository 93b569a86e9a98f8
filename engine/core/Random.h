#pragma once
// The one seeded source of random numbers. The same seed gives the same run on every
// build: the draws below do not depend on the standard library's distributions.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t SeedValue() const { return seed_; }

  // Uniform integer in the half-open range [min, max). Returns min when max <= min.
  int Range(int min, int max);
  // Uniform float in the closed range [min, max].
  float Range(float min, float max);
  // Uniform float in [0, 1].
  float Value();
  // 64 random bits.
  uint64_t Next();

 private:
  uint64_t s_[4]{};
  uint64_t seed_ = 0;
};

}  // namespace eng
