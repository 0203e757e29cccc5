// FacingAngle: the rotation about z, in degrees, that turns an object's +x
// axis from a point toward a target. Only x and y take part; a target on the
// point itself gives 180.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace game {

inline float FacingAngle(engine::Vec3 from, engine::Vec3 to) {
  return std::atan2(from.y - to.y, from.x - to.x) / 3.1415927f * 180.0f + 180.0f;
}

}  // namespace game
