/*
 * Looks up the other side afresh on each call, so the answer is null once neither the rigidbody
 * nor the collider reference resolves.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
  if (Rigidbody2D* rb = rigidbody.Get()) return &rb->gameObject();
  if (Collider2D* c = collider.Get()) return &c->gameObject();
  return nullptr;
}

Transform* Collision2D::transform() const {
  GameObject* o = gameObject();
  return o ? &o->transform() : nullptr;
}

}  // namespace engine
