// Conversions between our vectors and Box2D's, for the physics module's own
// files (not included outside engine/physics).
#pragma once

#include <box2d/b2_math.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
inline Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace engine
