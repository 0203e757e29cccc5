// BodyRecord: one Box2D body the world keeps (internal to engine/physics) —
// a Rigidbody2D's, or the static body of one collider that has no
// Rigidbody2D above it. Its members read and drive the Box2D body.
#pragma once

#include <box2d/b2_body.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
class Transform;
struct ColliderRecord;

struct BodyRecord {
  Rigidbody2D* rb = nullptr;  // nullptr for a collider's own static body
  Transform* transform = nullptr;
  b2Body* body = nullptr;
  unsigned syncedVersion = 0;  // its transform's version when last matched to the body
  std::vector<ColliderRecord*> colliders;
  b2Vec2 prevPosition{0, 0};  // pose before the last step (for the sweep of fast triggers)
  float prevAngle = 0;

  // The Box2D type its Rigidbody2D asks for; static without one.
  b2BodyType WantedType() const;
  // The Rigidbody2D's mass, keeping the fixtures' centre and inertia shape.
  void ApplyMass();
  // Damping, fixed rotation, the bullet flag and mass from the Rigidbody2D.
  void ApplySettings();

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // A transform moved since the last step is where the body is about to be:
  // reading the body must not undo a teleport.
  Vec2 Position() const;
  float Rotation() const;  // degrees
  void SetPose(Vec2 position, float degrees);
  void ApplyImpulse(Vec2 impulse);
  void ApplyForce(Vec2 force);
};

}  // namespace engine
