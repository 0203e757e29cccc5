#pragma once

#include <cstdint>

namespace assetgen {

// Fixed-seed generator (SplitMix64) so every run draws the same numbers on
// every machine; the standard distributions are implementation-defined.
class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // Uniform in [-1, 1).
  float bipolar() { return unit() * 2.0f - 1.0f; }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen
