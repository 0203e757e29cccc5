// Physics2D: queries against the physics world of the playing scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Physics2D {
 public:
  // Every collider the ray meets within `length`, nearest first; triggers
  // included, and a collider containing the origin is hit at distance 0.
  // `layerMask` selects layers by bit (see LayerMask).
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float length,
                                              uint32_t layerMask = PhysicsLayers::kAllLayers);
  // The same hits up to the nearest collider that `stops` accepts, which is
  // the last one; nothing behind it is searched for, so a ray that meets a
  // wall early costs little.
  static std::vector<RaycastHit2D> RaycastUntil(Vec2 origin, Vec2 direction, float length, const RayStop& stops,
                                                uint32_t layerMask = PhysicsLayers::kAllLayers);
  // Bits of the named layers.
  static uint32_t LayerMask(const std::vector<std::string>& layers);
  // Brings bodies up to date with transforms moved since the last step
  // (queries otherwise see the poses of the last step).
  static void SyncTransforms();
};

}  // namespace engine
