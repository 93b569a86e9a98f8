/*
 * SplitMix expands one seed into four words of state, which Next() advances; the integer and float
 * draws are built on Next(), so they share a single sequence.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // An all-zero state would make Next() return 0 forever; SplitMix avoids it even for seed 0.
  for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::Next() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  // Returns without drawing, so the sequence does not advance.
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r;
  // The limit is a multiple of span. For span 10 it ends in 1610, so the top six values, ending
  // 1610 to 1615, are redrawn.
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 gives both ends.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng
