// NavPath: the result of a path query — the corner points an agent walks
// through, first the (on-mesh) start, last the (on-mesh) end.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavPathStatus {
  Complete,  // reaches the target (or the nearest mesh point to it)
  Partial,   // the target is on a part of the mesh the start cannot reach
  Invalid,   // no mesh, or start or target too far from it
};
inline std::span<const char* const> EnumNames(NavPathStatus) {
  static const char* const names[] = {"complete", "partial", "invalid"};
  return names;
}

struct NavPath {
  std::vector<Vec3> corners;
  NavPathStatus status = NavPathStatus::Invalid;

  void Clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
  // Length along the corners.
  float Length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += Vec3::Distance(corners[i - 1], corners[i]);
    return total;
  }
};

}  // namespace engine
