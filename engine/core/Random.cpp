#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// 24 random bits are as many as a float's significand holds, so every value
// of the unit interval below is exactly representable.
constexpr double kUnitSteps = 16777216.0;  // 2^24
}  // namespace

float Random::Range(float min, float max) {
  if (min == max) return min;
  double t = static_cast<double>(NextUInt() >> 8) / kUnitSteps;  // [0, 1)
  float r = static_cast<float>(min + (static_cast<double>(max) - min) * t);
  // Rounding to float can land on max for t just below 1; keep the open end open.
  if (r == max) r = std::nextafter(max, min);
  return r;
}

float Random::RangeInclusive(float min, float max) {
  double t = static_cast<double>(NextUInt() >> 8) / (kUnitSteps - 1.0);  // [0, 1]
  if (t >= 1.0) return max;
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int Random::Index(int count) {
  if (count <= 1) return 0;
  // Reject the top sliver of the 32-bit range that would favour small indices.
  const std::uint32_t n = static_cast<std::uint32_t>(count);
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % n + 1) % n;
  std::uint32_t u;
  do {
    u = NextUInt();
  } while (u > limit);
  return static_cast<int>(u % n);
}

Random& Random::Default() {
  static Random generator{std::random_device{}()};
  return generator;
}

}  // namespace engine
