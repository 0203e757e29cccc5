/*
 * Holds one record per registered collider and keeps its Box2D fixtures in line with its shape,
 * layer, body and pose. Changes only mark a record dirty; BuildDirty later drops the old fixtures,
 * picks the body, places the shape pieces on it and creates new fixtures. NoticeMoved feeds the
 * same queue by comparing each attached collider's present pose with the one it was built at. A
 * record's dirty flag says that it is already queued, so the flag and dirty_ must change together.
 */
#include "engine/physics/ColliderSet.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodySet.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/ComponentRecords.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsProblems.h"

namespace engine {

ColliderRecord* ColliderSet::Add(Collider2D& c) {
  // Refuse a broken shape at once, naming it.
  std::vector<ShapePiece> pieces;
  std::string error;
  // A broken shape is only reported here. The record is still made, so a later shape change can
  // mark it dirty and build it.
  if (!c.LocalShapes(pieces, error))
    problems_.ReportOnce(PhysicsProblems::Who(c) + ": " + error + "; the collider is left out of physics");
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord* cr = owned.get();
  cr->collider = &c;
  cr->id = nextId_++;
  // A new record starts with dirty set, and MarkDirty would then return without queueing it.
  cr->dirty = false;
  records_.push_back(std::move(owned));
  MarkDirty(cr);
  return cr;
}

// Fixtures go first, since DestroyFixtures reaches the Box2D body through cr->body, which Detach
// clears. The record must also leave dirty_ before it is freed, or BuildDirty would follow a
// dangling pointer.
void ColliderSet::Remove(ColliderRecord* cr) {
  DestroyFixtures(cr);
  Detach(cr);
  std::erase(dirty_, cr);
  auto it = std::find_if(records_.begin(), records_.end(), [&](auto& r) { return r.get() == cr; });
  if (it != records_.end()) {
    std::swap(*it, records_.back());
    records_.pop_back();
  }
}

void ColliderSet::MarkDirty(ColliderRecord* cr) {
  if (cr->dirty) return;
  cr->dirty = true;
  dirty_.push_back(cr);
}

void ColliderSet::DestroyFixtures(ColliderRecord* cr) {
  // DestroyFixture makes Box2D report the end of touching contacts. Muting has ContactBook ignore
  // those calls, so the pairs stay in the books until the caller takes or carries them.
  cr->muted = true;
  if (cr->body && cr->body->body)
    for (b2Fixture* f : cr->fixtures) cr->body->body->DestroyFixture(f);
  cr->fixtures.clear();
  cr->hasSensor = false;
  cr->muted = false;
}

void ColliderSet::NoticeMoved() {
  for (auto& owned : bodies_.records())
    for (ColliderRecord* cr : owned->colliders) {
      unsigned v = cr->collider->transform().version();
      if (v == cr->syncedVersion) continue;
      // Stored even when the pose on the body is unchanged, so a collider that merely travels with
      // its body is compared once per move and not rebuilt.
      cr->syncedVersion = v;
      if (PoseChanged(*cr)) MarkDirty(cr);
    }
}

void ColliderSet::BuildDirty() {
  while (!dirty_.empty()) {
    // Swapped out first, because records marked during a build go into dirty_ and are handled by
    // the next round of the loop.
    std::vector<ColliderRecord*> batch;
    batch.swap(dirty_);
    for (ColliderRecord* cr : batch)
      if (cr->dirty) Build(cr);
  }
}

size_t ColliderSet::fixtureCount() const {
  size_t n = 0;
  for (auto& cr : records_) n += cr->fixtures.size();
  return n;
}

void ColliderSet::Build(ColliderRecord* cr) {
  cr->dirty = false;
  Collider2D& c = *cr->collider;
  if (!c.isActiveAndEnabled()) return;  // on its way out (its OnDisable removes it)
  if (!cr->fixtures.empty()) {
    // Pairs are set aside before the fixtures go, so a trigger that still overlaps after the
    // rebuild gets no false exit and second enter.
    contacts_.CarryPairs(cr->id);
    DestroyFixtures(cr);
  }
  BodyRecord& body = AttachToBody(*cr);
  cr->syncedVersion = c.transform().version();
  std::vector<ShapePiece> pieces;
  // A refused collider stays on the body's list without fixtures, so NoticeMoved still watches it
  // and a corrected scale gets it built.
  if (!PiecesOnBody(*cr, body, pieces)) return;
  MakeFixtures(*cr, body, pieces);
}

BodyRecord& ColliderSet::AttachToBody(ColliderRecord& cr) {
  Collider2D& c = *cr.collider;
  Rigidbody2D* rb = ResolveBody(cr);
  BodyRecord* target = rb ? ComponentRecords::Of(*rb) : nullptr;
  // Leaves the old body when the Rigidbody2D differs, or when a static body stands for another
  // transform. A static body of the collider's own is kept and reused by the next line.
  if (cr.body && (cr.body->rb != rb || (!rb && cr.body->transform != &c.transform()))) Detach(&cr);
  if (!target) target = cr.body ? cr.body : bodies_.Add(nullptr, c.transform());
  if (cr.body != target) {
    cr.body = target;
    target->colliders.push_back(&cr);
  }
  return *target;
}

void ColliderSet::Detach(ColliderRecord* cr) {
  BodyRecord* br = cr->body;
  if (!br) return;
  std::erase(br->colliders, cr);
  cr->body = nullptr;
  if (!br->rb) bodies_.Remove(br);  // a collider's own static body goes with it
  else br->ApplyMass();
}

bool ColliderSet::PiecesOnBody(ColliderRecord& cr, const BodyRecord& br, std::vector<ShapePiece>& pieces) {
  const Collider2D& c = *cr.collider;
  auto leftOut = [&](const std::string& why) {
    problems_.ReportOnce(PhysicsProblems::Who(c) + ": " + why + "; the collider is left out of physics");
    return false;
  };
  std::string error;
  if (!c.LocalShapes(pieces, error)) return leftOut(error);
  PoseOnBody pose = RelativePose(cr, br);
  // Remembered before the scale is checked, so PoseChanged compares against the refused pose too:
  // a scale that stays 0 causes no rebuild, one going from 0 to 1 does.
  cr.builtPosition = pose.position;
  cr.builtAngle = pose.angle;
  cr.builtScale = pose.scale;
  if (!Finite(pose.scale) || pose.scale.x == 0 || pose.scale.y == 0)
    return leftOut("the object's scale is zero or not finite");
  if (!PlaceOnBody(pieces, pose, error)) return leftOut(error);
  return true;
}

void ColliderSet::MakeFixtures(ColliderRecord& cr, BodyRecord& br, const std::vector<ShapePiece>& pieces) {
  const Collider2D& c = *cr.collider;
  const PhysicsLayers& layers = PhysicsLayers::Get();
  int layer = LayerOf(c);
  b2FixtureDef def;
  def.density = 1;
  def.friction = c.friction();
  def.restitution = c.bounciness();
  def.isSensor = c.isTrigger();
  def.filter.categoryBits = layers.Category(layer);
  def.filter.maskBits = layers.Mask(layer);
  // RecordOf reads this pointer back in the contact callbacks, so the record must outlive its
  // fixtures.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&cr);
  for (const ShapePiece& piece : pieces) {
    // Both shapes are declared outside the branch because def.shape points at one of them until
    // CreateFixture has cloned it.
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (piece.circle) {
      circle.m_p = B2(piece.center);
      circle.m_radius = piece.radius;
      def.shape = &circle;
    } else {
      b2Vec2 pts[b2_maxPolygonVertices];
      for (size_t i = 0; i < piece.points.size(); ++i) pts[i] = B2(piece.points[i]);
      polygon.Set(pts, static_cast<int32>(piece.points.size()));
      def.shape = &polygon;
    }
    cr.fixtures.push_back(br.body->CreateFixture(&def));
  }
  cr.hasSensor = c.isTrigger();
  // CreateFixture recomputes the body's mass from the density, so the mass is applied after the
  // last piece.
  br.ApplyMass();
}

int ColliderSet::LayerOf(const Collider2D& c) {
  const PhysicsLayers& layers = PhysicsLayers::Get();
  const std::string& layerName = c.gameObject().layer();
  int layer = layers.IndexOf(layerName);
  if (layer >= 0) return layer;
  std::string known;
  for (auto& n : layers.names()) known += (known.empty() ? "" : ", ") + n;
  problems_.ReportOnce(PhysicsProblems::Who(c) + ": unknown physics layer '" + layerName + "' (physics.json lists " +
                       known + "); using 'Default'");
  // Falls back to index 0 when 'Default' is not listed either.
  return std::max(0, layers.IndexOf("Default"));
}

bool ColliderSet::PoseChanged(ColliderRecord& cr) const {
  if (!cr.body || !cr.body->body) return true;
  Rigidbody2D* rb = ResolveBody(cr);
  if (rb != cr.body->rb) return true;
  PoseOnBody now = RelativePose(cr, *cr.body);
  // The tolerance is 1e-5 up to a size of 1 and grows with the value beyond that: at x = 200 it is
  // 0.002, which absorbs float rounding far from the origin.
  auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(x)); };
  // Takes the shorter way round the circle: 359 degrees against -1 differs by a full turn, which
  // becomes 0 and counts as unchanged.
  float da = std::remainder(now.angle - cr.builtAngle, 2 * kPi);
  return !near(now.position.x, cr.builtPosition.x) || !near(now.position.y, cr.builtPosition.y) ||
         std::fabs(da) > 1e-5f || !near(now.scale.x, cr.builtScale.x) || !near(now.scale.y, cr.builtScale.y);
}

PoseOnBody ColliderSet::RelativePose(const ColliderRecord& cr, const BodyRecord& br) {
  const Transform& t = cr.collider->transform();
  Vec3 s = t.lossyScale();
  PoseOnBody pose;
  pose.scale = {s.x, s.y};
  // On the body's own object, position and angle stay zero, so only a scale change can call for a
  // rebuild.
  if (&t == br.transform) return pose;
  float bodyAngle = br.body->GetAngle();
  // World offset turned into the body's frame. With the body at (2, 0) turned 90 degrees and the
  // collider at (2, 3), the offset (0, 3) becomes (3, 0).
  pose.position = Rotate(t.position().xy() - V2(br.body->GetPosition()), -bodyAngle);
  pose.angle = t.angle() * kDeg2Rad - bodyAngle;
  return pose;
}

Rigidbody2D* ColliderSet::ResolveBody(ColliderRecord& cr) {
  const Collider2D& c = *cr.collider;
  // The kept list includes disabled bodies, and their state is tested below on each call, so
  // switching one on or off needs no new walk.
  const auto& bodies = cr.bodiesAbove.Get(c.scene(), c, [&] {
    std::vector<Ref<Rigidbody2D>> found;
    for (const Transform* t = &c.transform(); t; t = t->parent())
      if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) found.emplace_back(rb);
    return found;
  });
  for (const Ref<Rigidbody2D>& ref : bodies)
    if (Rigidbody2D* rb = ref.Get(); rb && rb->isActiveAndEnabled() && ComponentRecords::Of(*rb)) return rb;
  return nullptr;
}

}  // namespace engine
