#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

float FlashCurve(float t, float flashes) {
  const int legs = std::max(1, static_cast<int>(std::lround(flashes)));
  if (t <= 0) return 0;
  // Leg k (0-based) covers [k / legs, (k + 1) / legs]; the end of a leg
  // belongs to it, so t = 1 lies in the last leg.
  const float scaled = t * static_cast<float>(legs);
  int leg = static_cast<int>(std::ceil(scaled)) - 1;
  leg = std::clamp(leg, 0, legs - 1);
  const float u = scaled - static_cast<float>(leg);
  return leg % 2 == 0 ? u : 1 - u;
}

}  // namespace

float Evaluate(Ease ease, float t, float flashes) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::Flash:
      return FlashCurve(t, flashes);
  }
  return t;
}

}  // namespace engine
