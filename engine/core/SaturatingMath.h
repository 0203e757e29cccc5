// Whole-number arithmetic for values that come from saved or typed input
// (money, level numbers, hit points): sums stop at the ends of int instead of
// wrapping, and floats become ints without undefined overflow.
#pragma once

#include <climits>
#include <cmath>

namespace engine {

// a + b, held at INT_MAX or INT_MIN when the true sum lies beyond.
constexpr int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

// The whole part of `value` (rounded toward zero), held at the ends of int;
// NaN gives `nanValue`.
inline int SaturatingToInt(double value, int nanValue = 0) {
  if (std::isnan(value)) return nanValue;
  if (value >= 2147483648.0) return INT_MAX;
  if (value <= -2147483649.0) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace engine
