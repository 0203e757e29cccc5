// RaycastHit2D: one collider met by a ray.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point;
  Vec2 normal;     // surface normal at the hit; against the ray when it starts inside
  float distance;  // from the ray's origin; 0 when the origin lies inside the collider
  float fraction;  // distance / length

  Transform* transform() const;  // the collider's transform, or nullptr once it is gone
  Rigidbody2D* rigidbody() const;
};

// Whether a collider a ray meets ends the ray there (a sight line ends at a wall).
using RayStop = std::function<bool(const Collider2D&)>;

}  // namespace engine
