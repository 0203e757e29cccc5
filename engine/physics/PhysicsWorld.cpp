#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BodySet.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/FastSensorSweep.h"
#include "engine/physics/PhysicsProblems.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileWalls.h"
#include "engine/physics/WorldQueries.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

// The world's parts; each is one of the files beside this one.
struct PhysicsWorld::Impl {
  explicit Impl(Scene& s) : scene(s) {
    world.SetContactListener(&contacts);
    // Only kinematic bodies standing still may sleep (see BodySet::AllowSleepWhereHarmless).
    world.SetAllowSleeping(true);
  }

  // Makes pending bodies and fixtures (never while Box2D steps).
  void Flush() {
    if (world.IsLocked()) return;
    if (!walls.scanned() && !scene.building()) walls.Scan();
    colliders.BuildDirty();
  }

  void SyncTransforms() {
    bodies.TeleportMoved();
    colliders.NoticeMoved();
    Flush();
  }

  Scene& scene;
  ContactBook contacts;  // the world's contact listener: made before it, gone after it
  b2World world{b2Vec2(0, 0)};
  PhysicsProblems problems;
  BodySet bodies{world, problems};
  ColliderSet colliders{bodies, contacts, problems};
  FastSensorSweep sweep;
  ContactDelivery delivery{scene};
  TileWalls walls{scene};
  WorldQueries queries;
  uint64_t stepIndex = 0;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneService(scene), impl_(std::make_unique<Impl>(scene)) {}

// Components unregister in their OnDisable, which the scene runs before
// it lets go of its services.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnSceneLoaded() {
  impl_->walls.Scan();
  impl_->Flush();
}

void PhysicsWorld::StepPhysics(float dt) {
  if (dt <= 0) return;
  Impl& w = *impl_;
  // Moved transforms teleport their bodies; changed colliders are rebuilt.
  w.SyncTransforms();
  // Where each body starts, for the sweep of fast triggers.
  w.bodies.RememberPoses();
  w.bodies.AllowSleepWhereHarmless();
  // Box2D moves the bodies; its contact callbacks fill the contact book.
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  ++w.stepIndex;
  // Rebuilt colliders whose new fixtures no longer touch: they left.
  w.contacts.EndUnconfirmedCarried();
  // Swept overlaps Box2D did not confirm: they left.
  w.contacts.EndUnconfirmedSwept(w.stepIndex);
  // Fast triggers: what they passed through within the step.
  w.sweep.Run(w.world, w.bodies, w.contacts, w.stepIndex);
  // Poses back to the transforms.
  w.bodies.WritePosesBack();
  // Contact events to the components, now that Box2D is done.
  w.delivery.Deliver(w.contacts.events());
}

void PhysicsWorld::EndFrame() { impl_->walls.Scan(); }

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }

size_t PhysicsWorld::fixtureCount() const { return impl_->colliders.fixtureCount(); }

std::vector<GameObject*> PhysicsWorld::WallsOf(const Tilemap& tilemap) {
  impl_->Flush();
  return impl_->walls.Of(tilemap);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask,
                                                   const RayStop* stops) {
  impl_->Flush();
  return impl_->queries.RaycastAll(impl_->world, origin, direction, length, layerMask, stops);
}

float PhysicsWorld::BoundsDistance(const Collider2D& collider, Vec2 point) {
  impl_->Flush();
  return WorldQueries::BoundsDistance(collider.record_, point);
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.record_) return;
  rb.record_ = impl_->bodies.Add(&rb, rb.transform(), rb.velocity_, rb.angularVelocity_);
  rb.world_ = this;
  // Colliders here or below may now belong to this body.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->record_) impl_->colliders.MarkDirty(c->record_);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  BodyRecord* br = rb.record_;
  if (!br) return;
  rb.velocity_ = br->Velocity();
  rb.angularVelocity_ = br->AngularVelocity();
  std::vector<PairPtr> removed;
  for (ColliderRecord* cr : std::vector<ColliderRecord*>(br->colliders)) {
    auto taken = impl_->contacts.TakePairs(cr->id);
    removed.insert(removed.end(), taken.begin(), taken.end());
    impl_->colliders.DestroyFixtures(cr);
    cr->body = nullptr;
    impl_->colliders.MarkDirty(cr);  // re-attached to what remains above it at the next step
  }
  br->colliders.clear();
  rb.record_ = nullptr;
  rb.world_ = nullptr;
  impl_->bodies.Remove(br);
  impl_->delivery.DeliverRemoved(removed);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
  if (rb.record_) rb.record_->ApplySettings();
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
  BodyRecord* br = rb.record_;
  if (!br) return;
  // Box2D drops the body's contacts on a type change; the pairs wait for
  // the next step so nothing leaves and re-enters for it.
  for (ColliderRecord* cr : br->colliders) {
    impl_->contacts.CarryPairs(cr->id);
    cr->muted = true;
  }
  br->body->SetType(br->WantedType());
  for (ColliderRecord* cr : br->colliders) cr->muted = false;
  // SetType only touches the proxies; this makes the next step look for the
  // new contacts before it collides, so carried pairs are confirmed in it.
  br->body->SetTransform(br->body->GetPosition(), br->body->GetAngle());
  if (rb.bodyType() != BodyType::Dynamic) {
    br->body->SetLinearVelocity(b2Vec2(0, 0));
    br->body->SetAngularVelocity(0);
  }
  br->body->SetAwake(true);
  br->ApplyMass();
}

bool PhysicsWorld::HasBody(const Rigidbody2D& rb) const { return rb.record_ && rb.record_->body; }
Vec2 PhysicsWorld::Velocity(const Rigidbody2D& rb) const { return rb.record_->Velocity(); }
void PhysicsWorld::SetVelocity(Rigidbody2D& rb, Vec2 v) { rb.record_->SetVelocity(v); }
float PhysicsWorld::AngularVelocity(const Rigidbody2D& rb) const { return rb.record_->AngularVelocity(); }
void PhysicsWorld::SetAngularVelocity(Rigidbody2D& rb, float degreesPerSecond) {
  rb.record_->SetAngularVelocity(degreesPerSecond);
}
Vec2 PhysicsWorld::Position(const Rigidbody2D& rb) const { return rb.record_->Position(); }
float PhysicsWorld::Rotation(const Rigidbody2D& rb) const { return rb.record_->Rotation(); }

Vec2 PhysicsWorld::PositionAtTouch(const Rigidbody2D& rb, const Collider2D& other) const {
  const BodyRecord& br = *rb.record_;
  const ColliderRecord* them = other.record_;
  Vec2 now = br.Position();
  b2Vec2 end = br.body->GetPosition();
  if (!them || (end - br.prevPosition).Length() < 1e-6f) return now;
  float first = 2;
  for (const ColliderRecord* mine : br.colliders)
    for (const b2Fixture* f : mine->fixtures)
      for (b2Fixture* g : them->fixtures) {
        float t;
        if (FastSensorSweep::TimeOfImpact(br, f, g, t)) first = std::min(first, t);
      }
  if (first > 1) return now;
  // Box2D's time of impact leaves the shapes a hair into each other; a
  // little earlier they are apart, so a body put back there does not touch
  // `other` again at once.
  float length = (end - br.prevPosition).Length();
  first = std::max(0.0f, first - 4 * b2_linearSlop / length);
  b2Vec2 at = br.prevPosition + first * (end - br.prevPosition);
  return {at.x, at.y};
}
void PhysicsWorld::SetPose(Rigidbody2D& rb, Vec2 position, float degrees) { rb.record_->SetPose(position, degrees); }
void PhysicsWorld::ApplyImpulse(Rigidbody2D& rb, Vec2 impulse) { rb.record_->ApplyImpulse(impulse); }
void PhysicsWorld::ApplyForce(Rigidbody2D& rb, Vec2 force) { rb.record_->ApplyForce(force); }

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.record_) return;
  c.record_ = impl_->colliders.Add(c);
  c.world_ = this;
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  ColliderRecord* cr = c.record_;
  if (!cr) return;
  std::vector<PairPtr> removed = impl_->contacts.TakePairs(cr->id);
  c.record_ = nullptr;
  c.world_ = nullptr;
  impl_->colliders.Remove(cr);
  impl_->delivery.DeliverRemoved(removed);
}

void PhysicsWorld::ColliderChanged(Collider2D& c) {
  if (c.record_) impl_->colliders.MarkDirty(c.record_);
}

Rigidbody2D* PhysicsWorld::AttachedBody(const Collider2D& c) const {
  return c.record_ && c.record_->body ? c.record_->body->rb : nullptr;
}

}  // namespace engine
