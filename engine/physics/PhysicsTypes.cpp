/*
 * Makes the physics components known to the type registry by name, along with the operations that
 * can be called on them by name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry::Register<Rigidbody2D>(
      "Rigidbody2D", [](Operations<Rigidbody2D>& ops) { ops("SetKinematic", &Rigidbody2D::SetKinematic); });
  TypeRegistry::Register<Collider2D>("Collider2D",
                                     [](Operations<Collider2D>& ops) { ops("SetTrigger", &Collider2D::SetTrigger); });
  TypeRegistry::Register<BoxCollider2D>("BoxCollider2D");
  TypeRegistry::Register<CircleCollider2D>("CircleCollider2D");
  TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
  // Runs after the Register calls, when both names are already registered. A new collider shape
  // needs its own Register call and an entry in this list.
  for (const char* derived : {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D"})
    TypeRegistry::SetBase(derived, "Collider2D");
}

}  // namespace engine
