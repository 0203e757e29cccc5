// CachedLocation: where a point that seldom moves (an item lying on the
// floor) meets a nav mesh. The lookup runs again only when the point or the
// mesh changed, so searches that locate the same items every frame cost a
// comparison each instead of a nearest-polygon query.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class CachedLocation {
 public:
  // The same as mesh.Locate(point).
  std::optional<NavLocation> Get(const NavMesh& mesh, Vec2 point) {
    if (mesh.id() != meshId_ || point.x != point_.x || point.y != point_.y) {
      meshId_ = mesh.id();
      point_ = point;
      location_ = mesh.Locate(point);
    }
    return location_;
  }

 private:
  std::uint64_t meshId_ = 0;  // 0: nothing looked up yet
  Vec2 point_{};
  std::optional<NavLocation> location_;
};

}  // namespace engine
