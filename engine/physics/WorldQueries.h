// WorldQueries: ray casts and bounds distances over the world's fixtures as
// of the last step (internal to engine/physics).
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

struct ColliderRecord;

class WorldQueries {
 public:
  // One hit per collider (its nearest piece), nearest first; a collider the
  // ray starts inside is a hit at distance 0. With `stops`, nothing behind
  // the first stopping collider.
  std::vector<RaycastHit2D> RaycastAll(const b2World& world, Vec2 origin, Vec2 direction, float length,
                                       uint32_t layerMask, const RayStop* stops);
  // How far `point` lies from the box round the collider's fixtures
  // (infinity without fixtures).
  static float BoundsDistance(const ColliderRecord* cr, Vec2 point);

  // One fixture the ray met.
  struct RayHit {
    ColliderRecord* record;
    b2Vec2 point, normal;
    float fraction;
    bool stops = false;  // its collider ends the ray (RaycastUntil)
  };

 private:
  std::vector<RayHit> hits_;  // reused by every ray cast
};

}  // namespace engine
