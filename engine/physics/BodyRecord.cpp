/*
 * Carries settings, velocities and poses between a Rigidbody2D or Transform and its Box2D body,
 * turning degrees into radians on the way. Comparing syncedVersion with the transform's version
 * decides which of the two holds the current pose.
 */
#include "engine/physics/BodyRecord.h"

#include <box2d/box2d.h>

#include "engine/core/Transform.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

b2BodyType BodyRecord::WantedType() const {
  if (!rb) return b2_staticBody;
  switch (rb->bodyType()) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

// Box2D gives the inertia about the body's origin, so the part due to the centre's distance is
// taken off, the rest scaled by the mass ratio, and the distance part added again for the new
// mass. With mass 2, inertia 10 and centre (1, 0), a wanted mass of 4 gives 8 * 2 + 4 = 20.
void BodyRecord::ApplyMass() {
  if (!rb || !body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  float m = rb->mass();
  if (md.mass > 0) {
    float centerInertia = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = centerInertia * (m / md.mass) + m * b2Dot(md.center, md.center);
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = m;
  body->SetMassData(&md);
}

void BodyRecord::ApplySettings() {
  body->SetLinearDamping(rb->linearDamping());
  body->SetAngularDamping(rb->angularDamping());
  // Switching this makes Box2D drop the spin and recompute the mass from the fixtures, so
  // ApplyMass has to come after it.
  if (body->IsFixedRotation() != rb->fixedRotation()) body->SetFixedRotation(rb->fixedRotation());
  body->SetBullet(rb->isBullet());
  ApplyMass();
}

Vec2 BodyRecord::Velocity() const { return V2(body->GetLinearVelocity()); }

void BodyRecord::SetVelocity(Vec2 v) {
  body->SetLinearVelocity(B2(v));
  body->SetAwake(true);
}

float BodyRecord::AngularVelocity() const { return body->GetAngularVelocity() * kRad2Deg; }

void BodyRecord::SetAngularVelocity(float degreesPerSecond) { body->SetAngularVelocity(degreesPerSecond * kDeg2Rad); }

Vec2 BodyRecord::Position() const {
  if (transform->version() != syncedVersion) return transform->position().xy();
  return V2(body->GetPosition());
}

float BodyRecord::Rotation() const {
  if (transform->version() != syncedVersion) return transform->angle();
  return body->GetAngle() * kRad2Deg;
}

void BodyRecord::SetPose(Vec2 position, float degrees) {
  body->SetTransform(B2(position), degrees * kDeg2Rad);
  body->SetAwake(true);
  // The body now counts as matched, so Position() reads it, and TeleportMoved does not put it back
  // at the transform's pose.
  syncedVersion = transform->version();
}

void BodyRecord::ApplyImpulse(Vec2 impulse) { body->ApplyLinearImpulseToCenter(B2(impulse), true); }

void BodyRecord::ApplyForce(Vec2 force) { body->ApplyForceToCenter(B2(force), true); }

}  // namespace engine
