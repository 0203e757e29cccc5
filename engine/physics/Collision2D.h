// Collision2D: what a component's OnCollisionEnter learns about a solid
// contact. `collider` and `rigidbody` are the other side's; `ownCollider`
// is the receiving object's. The normal points from the other collider
// toward the receiving one.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct Collision2D {
  Ref<Collider2D> collider;
  Ref<Collider2D> ownCollider;
  Ref<Rigidbody2D> rigidbody;  // none when the other collider is static
  Vec2 point;
  Vec2 normal;
  Vec2 relativeVelocity;  // the other's velocity minus ours at the contact

  // The other side's object: its body's when it has one, else its collider's.
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
