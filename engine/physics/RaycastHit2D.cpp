/*
 * Looks up a hit's collider reference afresh on every call, so a stored hit yields null after its
 * collider is destroyed.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
  Collider2D* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
