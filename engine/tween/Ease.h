// Easing curves: map a tween's progress t in [0, 1] to the share of the way
// from its start value to its end value.
#pragma once

#include <array>
#include <span>

namespace engine {

enum class Ease { Linear, OutExpo, InOutSine, Flash };

inline std::span<const char* const> EnumNames(Ease) {
  static constexpr std::array<const char*, 4> names = {"Linear", "OutExpo", "InOutSine", "Flash"};
  return names;
}

// The eased share at progress t (clamped to [0, 1]).
// Flash: the value runs to the end value and back, `flashes` legs of equal
// length in all (rounded, at least 1), each leg linear. An odd count ends on
// the end value, an even count back at the start. Other eases ignore it.
float Evaluate(Ease ease, float t, float flashes = 1);

}  // namespace engine
