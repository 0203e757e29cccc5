/*
 * Checks values and passes them between game code, the component's own fields and the body held by
 * PhysicsWorld. OnEnable registers the component with the world and OnDisable takes it out. A
 * registered component may still have no body, so velocity and pose calls test both World() and
 * HasBody, and otherwise use the stored velocities or the transform. Settings such as mass and
 * damping are written to their fields first, then the world is told that they changed.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Describe(Fields& f) {
  f("bodyType", bodyType_);
  f("mass", mass_, Range{1e-4, 1e6});
  f("linearDamping", linearDamping_, Range{0, 1e4});
  f("angularDamping", angularDamping_, Range{0, 1e4});
  f("fixedRotation", fixedRotation_);
  f("bullet", bullet_);
}

PhysicsWorld* Rigidbody2D::World() const { return world_; }

void Rigidbody2D::OnEnable() {
  // A component in a template holder scene is not registered, so its calls work on the stored
  // fields and the transform alone.
  if (scene().isTemplateHolder()) return;
  auto complain = [&](const std::string& what) {
    Scene::ReportError("Rigidbody2D on '" + gameObject().name() + "': " + what);
  };
  // Mass must be above zero because AddImpulse divides by it. The finite test is needed as well:
  // NaN <= 0 is false, so NaN would pass the second test.
  if (!std::isfinite(mass_) || mass_ <= 0) {
    complain("mass must be positive, got " + std::to_string(mass_) + "; using 1");
    mass_ = 1;
  }
  if (!std::isfinite(linearDamping_) || linearDamping_ < 0) {
    complain("linearDamping must be zero or more; using 0");
    linearDamping_ = 0;
  }
  if (!std::isfinite(angularDamping_) || angularDamping_ < 0) {
    complain("angularDamping must be zero or more; using 0");
    angularDamping_ = 0;
  }
  scene().Service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  // The world is null when OnEnable returned early, so there may be nothing to remove.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  // Kinematic and static bodies start from rest, so the stored velocities are cleared before the
  // world hears of the new type. The early return above means that setting the same type again
  // does not stop a moving body.
  if (type != BodyType::Dynamic) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (PhysicsWorld* w = World()) w->BodyTypeChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
  PhysicsWorld* w = World();
  // Once the body exists its live velocity is the answer, since contacts and damping change it
  // during steps; the stored one serves only until then.
  return w && w->HasBody(*this) ? w->Velocity(*this) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) {
    Scene::ReportError("Rigidbody2D on '" + gameObject().name() + "': SetVelocity: not a finite velocity; ignored");
    return;
  }
  // Static bodies ignore a velocity without an error; kinematic ones accept it, being moved by it.
  if (bodyType_ == BodyType::Static) return;
  velocity_ = v;
  if (PhysicsWorld* w = World(); w && w->HasBody(*this)) w->SetVelocity(*this, v);
}

float Rigidbody2D::angularVelocity() const {
  PhysicsWorld* w = World();
  return w && w->HasBody(*this) ? w->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // A frozen rotation stays frozen (Box2D would still turn by a set spin).
  if (!std::isfinite(degreesPerSecond) || bodyType_ == BodyType::Static || fixedRotation_) return;
  angularVelocity_ = degreesPerSecond;
  if (PhysicsWorld* w = World(); w && w->HasBody(*this)) w->SetAngularVelocity(*this, degreesPerSecond);
}

Vec2 Rigidbody2D::position() const {
  PhysicsWorld* w = World();
  return w && w->HasBody(*this) ? w->Position(*this) : transform().position().xy();
}

Vec2 Rigidbody2D::PositionAtTouch(const Collider2D& other) const {
  PhysicsWorld* w = World();
  return w && w->HasBody(*this) ? w->PositionAtTouch(*this, other) : position();
}

float Rigidbody2D::rotation() const {
  PhysicsWorld* w = World();
  return w && w->HasBody(*this) ? w->Rotation(*this) : transform().angle();
}

void Rigidbody2D::SetPosition(Vec2 p) {
  if (!Finite(p)) {
    Scene::ReportError("Rigidbody2D on '" + gameObject().name() + "': SetPosition: not a finite position; ignored");
    return;
  }
  // Read before the transform is moved: SetPose takes a whole pose, and this call must keep the
  // current angle. The transform's z is kept too, as the physics is only 2D.
  float angle = rotation();
  transform().SetPosition({p.x, p.y, transform().position().z});
  if (PhysicsWorld* w = World(); w && w->HasBody(*this)) w->SetPose(*this, p, angle);
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Scene::ReportError("Rigidbody2D on '" + gameObject().name() + "': SetRotation: not a finite angle; ignored");
    return;
  }
  Vec2 p = position();  // a teleport still pending is the position kept
  transform().SetAngle(degrees);
  // The transform and the body are both given the new pose, so neither is left holding the old
  // one.
  if (PhysicsWorld* w = World(); w && w->HasBody(*this)) w->SetPose(*this, p, degrees);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (!Finite(impulse)) {
    Scene::ReportError("Rigidbody2D on '" + gameObject().name() + "': AddImpulse: not a finite impulse; ignored");
    return;
  }
  if (bodyType_ != BodyType::Dynamic) return;
  // Without a body the impulse goes into the stored velocity, and repeated calls add up: with mass
  // 2, an impulse of (4, 0) adds (2, 0).
  if (PhysicsWorld* w = World(); w && w->HasBody(*this)) w->ApplyImpulse(*this, impulse);
  else velocity_ += impulse / mass_;
}

void Rigidbody2D::AddForce(Vec2 force) {
  // Unlike an impulse, a force needs a step's duration to become a velocity, so without a body it
  // is dropped rather than stored.
  if (!Finite(force) || bodyType_ != BodyType::Dynamic) return;
  if (PhysicsWorld* w = World(); w && w->HasBody(*this)) w->ApplyForce(*this, force);
}

void Rigidbody2D::SetMass(float m) {
  if (!std::isfinite(m) || m <= 0) {
    Scene::ReportError("Rigidbody2D on '" + gameObject().name() + "': SetMass: mass must be positive; ignored");
    return;
  }
  mass_ = m;
  // The world is given only this component, so the field must hold the new mass before the call.
  // HasBody is not tested here, nor in the other settings.
  if (PhysicsWorld* w = World()) w->BodySettingsChanged(*this);
}

void Rigidbody2D::SetLinearDamping(float d) {
  if (!std::isfinite(d) || d < 0) return;
  linearDamping_ = d;
  if (PhysicsWorld* w = World()) w->BodySettingsChanged(*this);
}

void Rigidbody2D::SetAngularDamping(float d) {
  if (!std::isfinite(d) || d < 0) return;
  angularDamping_ = d;
  if (PhysicsWorld* w = World()) w->BodySettingsChanged(*this);
}

void Rigidbody2D::SetFixedRotation(bool value) {
  fixedRotation_ = value;
  // Clears the stored spin, so that one set earlier is not kept for a body that is made with its
  // rotation fixed.
  if (value) angularVelocity_ = 0;
  if (PhysicsWorld* w = World()) w->BodySettingsChanged(*this);
}

void Rigidbody2D::SetBullet(bool value) {
  bullet_ = value;
  if (PhysicsWorld* w = World()) w->BodySettingsChanged(*this);
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Rigidbody2D>(
      "Rigidbody2D", [](Operations<Rigidbody2D>& ops) { ops("SetKinematic", &Rigidbody2D::SetKinematic); });
});
}  // namespace

}  // namespace engine
