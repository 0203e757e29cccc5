// Rigidbody2D: moves its object by 2D physics. Dynamic bodies are moved by
// velocity, impulses and contacts; kinematic bodies only by their velocity
// or their transform (a held weapon follows its hand socket); static bodies
// never move by physics. Moving the transform moves the body (teleport);
// each physics step writes dynamic and kinematic poses back.
//
// Values set before the body exists (same frame as Instantiate) are kept
// and applied when it is made.
#pragma once

#include <array>
#include <span>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BodyRecord;
class Collider2D;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
inline std::span<const char* const> EnumNames(BodyType) {
  static constexpr std::array<const char*, 3> names{"dynamic", "kinematic", "static"};
  return names;
}

class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
  // Kinematic when true, dynamic when false. Becoming kinematic stops the body.
  void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  // Linear velocity in units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise; ignored while rotation is fixed.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // The body's pose (the transform's, when that was moved since the last
  // step); setting it moves the transform too.
  Vec2 position() const;
  void SetPosition(Vec2 p);
  float rotation() const;  // degrees
  // Where the body was, during the last physics step, just before it first
  // touched `other`: a fast body is often well into, or past, what it hit
  // by the time the contact is reported. Its position now when it touched
  // `other` from the step's start, or not at all.
  Vec2 PositionAtTouch(const Collider2D& other) const;
  void SetRotation(float degrees);

  // An instant change of momentum (velocity changes by impulse / mass).
  void AddImpulse(Vec2 impulse);
  // A force over the next step.
  void AddForce(Vec2 force);

  float mass() const { return mass_; }
  void SetMass(float m);
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float d);
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float d);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool value);
  // Continuous collision for fast bodies: solid ones stop at thin walls,
  // trigger ones report everything they swept through within a step.
  bool isBullet() const { return bullet_; }
  void SetBullet(bool value);

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct ComponentRecords;
  PhysicsWorld* World() const;

  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  Vec2 velocity_{};                // kept until the body exists
  float angularVelocity_ = 0;      // degrees per second, likewise
  BodyRecord* record_ = nullptr;   // owned by the scene's PhysicsWorld
  PhysicsWorld* world_ = nullptr;  // while registered with it
};

}  // namespace engine
