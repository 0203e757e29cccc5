// Seedable random numbers for gameplay: uniform floats in a range and uniform
// indices. The numbers for a seed are the same on every machine and run (the
// distributions are our own arithmetic over std::mt19937, whose output the
// standard fixes), so a `--seed` replays a level exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

  void Reseed(std::uint32_t seed) { engine_.seed(seed); }

  // Uniform in [min, max): max itself is never returned. With max < min the
  // range runs the other way, (max, min]; with min == max the result is min.
  float Range(float min, float max);
  // Uniform in [min, max], both ends reachable; either order of the ends.
  float RangeInclusive(float min, float max);
  // Uniform index in [0, count), unbiased; count <= 0 gives 0.
  int Index(int count);
  // The raw 32-bit output of the generator.
  std::uint32_t NextUInt() { return static_cast<std::uint32_t>(engine_()); }

  // The process-wide generator used by game code. It starts from a seed taken
  // from the operating system, so runs differ unless Seed() fixes one.
  static Random& Default();
  static void Seed(std::uint32_t seed) {
    fixedSeed_ = seed;
    Default().Reseed(seed);
  }
  // Once a seed is fixed, each scene entered starts again from it (scene loads call this), so a
  // level plays the same whether it was started on its own or reached from the menu after others.
  static void RestartFixedSeed() {
    if (fixedSeed_) Default().Reseed(*fixedSeed_);
  }
  static void ForgetFixedSeed() { fixedSeed_.reset(); }

 private:
  std::mt19937 engine_;
  static inline std::optional<std::uint32_t> fixedSeed_;
};

}  // namespace engine
