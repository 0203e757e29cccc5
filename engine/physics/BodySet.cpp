/*
 * Owns the body records and keeps each Box2D body and its transform in step, in both directions.
 * TeleportMoved takes transform changes to the bodies and has to run before WritePosesBack, which
 * would otherwise overwrite them. RememberPoses must run before the physics step, because
 * WritePosesBack finds the bodies that moved by comparing with the poses it stored.
 */
#include "engine/physics/BodySet.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsProblems.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// On failure the outputs are left untouched, so a new body keeps the definition's default pose and
// an existing one is not moved.
bool BodySet::PoseOf(const Transform& t, b2Vec2& position, float& angle) {
  Vec3 p = t.position();
  float a = t.angle();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) {
    problems_.ReportOnce("'" + t.gameObject().name() +
                         "': the position or rotation is not a finite number; the body stays where it was");
    return false;
  }
  position = {p.x, p.y};
  angle = a * kDeg2Rad;
  return true;
}

BodyRecord* BodySet::Add(Rigidbody2D* rb, Transform& t, Vec2 velocity, float degreesPerSecond) {
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& br = *owned;
  br.rb = rb;
  br.transform = &t;
  records_.push_back(std::move(owned));

  b2BodyDef def;
  def.type = br.WantedType();
  def.allowSleep = false;  // until AllowSleepWhereHarmless finds it may
  PoseOf(t, def.position, def.angle);
  if (rb) {
    def.linearVelocity = B2(velocity);
    def.angularVelocity = degreesPerSecond * kDeg2Rad;
    def.linearDamping = rb->linearDamping();
    def.angularDamping = rb->angularDamping();
    def.fixedRotation = rb->fixedRotation();
    def.bullet = rb->isBullet();
  }
  br.body = world_.CreateBody(&def);
  br.syncedVersion = t.version();
  br.prevPosition = br.body->GetPosition();
  br.prevAngle = br.body->GetAngle();
  br.ApplyMass();
  return &br;
}

// Destroys the Box2D body and frees the record, so `br` must not be used afterwards. The last
// record takes the freed place, which changes the order of records().
void BodySet::Remove(BodyRecord* br) {
  if (br->body) world_.DestroyBody(br->body);
  br->body = nullptr;
  auto it = std::find_if(records_.begin(), records_.end(), [&](auto& b) { return b.get() == br; });
  if (it != records_.end()) {
    std::swap(*it, records_.back());
    records_.pop_back();
  }
}

void BodySet::TeleportMoved() {
  for (auto& owned : records_) {
    BodyRecord& br = *owned;
    unsigned v = br.transform->version();
    if (v == br.syncedVersion) continue;
    // Noted even when the pose turns out not to be finite, so a bad transform is not tried again
    // until it changes.
    br.syncedVersion = v;
    b2Vec2 p;
    float a;
    if (PoseOf(*br.transform, p, a)) {
      br.body->SetTransform(p, a);
      br.body->SetAwake(true);
    }
  }
}

void BodySet::RememberPoses() {
  for (auto& owned : records_) {
    owned->prevPosition = owned->body->GetPosition();
    owned->prevAngle = owned->body->GetAngle();
  }
}

void BodySet::AllowSleepWhereHarmless() {
  for (auto& owned : records_) {
    b2Body& b = *owned->body;
    bool harmless =
        b.GetType() == b2_kinematicBody && b.GetLinearVelocity() == b2Vec2(0, 0) && b.GetAngularVelocity() == 0;
    // Only a change is passed on, as forbidding sleep also wakes the body.
    if (b.IsSleepingAllowed() != harmless) b.SetSleepingAllowed(harmless);
  }
}

void BodySet::WritePosesBack() {
  written_.clear();
  for (auto& owned : records_) {
    BodyRecord& br = *owned;
    if (!br.rb || br.body->GetType() == b2_staticBody) continue;
    b2Vec2 p = br.body->GetPosition();
    float a = br.body->GetAngle();
    // An exact comparison: a body the step left alone does not touch its transform, whose version
    // then stays the same.
    if (p == br.prevPosition && a == br.prevAngle) continue;
    Transform& t = *br.transform;
    t.SetPosition({p.x, p.y, t.position().z});
    // An angle that did not change is not written, which spares it the rounding of a trip through
    // radians.
    if (a != br.prevAngle) t.SetAngle(a * kRad2Deg);
    written_.push_back(&br);
  }
  // Versions are read only after every pose is written, so a write that also changes the version
  // of a body handled earlier is not taken for a teleport.
  for (BodyRecord* br : written_) {
    br->syncedVersion = br->transform->version();
    for (ColliderRecord* cr : br->colliders) cr->syncedVersion = cr->collider->transform().version();
  }
}

}  // namespace engine
