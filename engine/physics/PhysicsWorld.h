// PhysicsWorld: the scene's 2D physics (Box2D, no gravity), a SceneService
// made on first use (scene.Service<PhysicsWorld>()).
//
// Each fixed step: bodies of transforms moved since the last step are
// teleported (and colliders rebuilt where their shape, scale or pose on the
// body changed), the world steps, dynamic and kinematic poses are written
// back to the transforms, then the contact events collected during the step
// are delivered — never from inside Box2D, so a handler may destroy,
// disable, move, re-parent or instantiate anything. Bodies and fixtures are
// made and removed only outside the step.
//
// Events go to the enabled components of the collider's object, and of its
// body's object when that is another one (a child collider). An event is
// dropped when either collider was destroyed or switched off earlier in the
// same delivery. A collider that is switched off or destroyed (itself, its
// component, its object, its body) while inside a trigger delivers the
// exit at once; a destroyed object's own components get nothing more.
//
// Layers and which meet: assets/physics.json (PhysicsLayers); the game's object kinds on them: assets/physics.md.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Tilemap;
class GameObject;

class PhysicsWorld final : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void OnSceneLoaded() override;
  void StepPhysics(float dt) override;
  void EndFrame() override;

  // See Physics2D::RaycastAll and Physics2D::RaycastUntil (`stops` null: no stop).
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float length,
                                       uint32_t layerMask = PhysicsLayers::kAllLayers, const RayStop* stops = nullptr);
  // See Collider2D::BoundsDistance.
  float BoundsDistance(const Collider2D& collider, Vec2 point);
  // Makes pending bodies and fixtures and teleports bodies whose transforms moved.
  void SyncTransforms();

  size_t bodyCount() const;
  size_t fixtureCount() const;
  // Wall objects made for a Tilemap (children of its object).
  std::vector<GameObject*> WallsOf(const Tilemap& tilemap);

  // ---- used by the module's components ----
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void BodySettingsChanged(Rigidbody2D& rb);
  void BodyTypeChanged(Rigidbody2D& rb);
  bool HasBody(const Rigidbody2D& rb) const;
  Vec2 Velocity(const Rigidbody2D& rb) const;
  void SetVelocity(Rigidbody2D& rb, Vec2 v);
  float AngularVelocity(const Rigidbody2D& rb) const;  // degrees per second
  void SetAngularVelocity(Rigidbody2D& rb, float degreesPerSecond);
  Vec2 Position(const Rigidbody2D& rb) const;
  // See Rigidbody2D::PositionAtTouch.
  Vec2 PositionAtTouch(const Rigidbody2D& rb, const Collider2D& other) const;
  float Rotation(const Rigidbody2D& rb) const;  // degrees
  void SetPose(Rigidbody2D& rb, Vec2 position, float degrees);
  void ApplyImpulse(Rigidbody2D& rb, Vec2 impulse);
  void ApplyForce(Rigidbody2D& rb, Vec2 force);

  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void ColliderChanged(Collider2D& c);
  Rigidbody2D* AttachedBody(const Collider2D& c) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
