/*
 * Finds what the sensors of bullet bodies met during the last step and queues the contact events
 * for it. Run needs the start poses remembered before the step and the end poses Box2D left after
 * it. For each body, every sensor fixture is narrowed down from a box query through filters and a
 * box sweep to a test of the real shapes; the hits are then sorted and queued together. The member
 * vectors are scratch space: `found_` lasts for one fixture, `seen_` and `hits_` for one body.
 */
#include "engine/physics/FastSensorSweep.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BodySet.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Both sides have to accept each other. Only category and mask bits are compared; the filter's
// group index is not read.
bool LayersMeet(const b2Fixture* a, const b2Fixture* b) {
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  return (fa.maskBits & fb.categoryBits) != 0 && (fb.maskBits & fa.categoryBits) != 0;
}

bool IsFastTriggerBody(const BodyRecord& br) {
  if (!br.rb || !br.rb->isBullet() || br.body->GetType() != b2_dynamicBody) return false;
  return std::any_of(br.colliders.begin(), br.colliders.end(), [](auto* c) { return c->hasSensor; });
}

struct FixtureQuery : b2QueryCallback {
  std::vector<b2Fixture*>* found;
  bool ReportFixture(b2Fixture* g) override {
    found->push_back(g);
    // True keeps the query going; false would end it at the first fixture.
    return true;
  }
};

}  // namespace

void FastSensorSweep::Run(b2World& world, const BodySet& bodies, ContactBook& contacts, uint64_t stepIndex) {
  for (auto& owned : bodies.records()) {
    const BodyRecord& br = *owned;
    if (!IsFastTriggerBody(br)) continue;
    b2Vec2 delta = br.body->GetPosition() - br.prevPosition;
    Move move{br, delta, delta.Length()};
    if (move.length < 1e-4f) continue;
    // Cleared per body, not per fixture: several sensor fixtures of one collider then report
    // another collider once, and the hits of all fixtures are sorted as one list.
    hits_.clear();
    seen_.clear();
    for (ColliderRecord* cr : br.colliders)
      if (cr->hasSensor)
        for (b2Fixture* f : cr->fixtures) SweepFixture(world, move, *cr, f, contacts, stepIndex);
    QueueInOrder(contacts);
  }
}

void FastSensorSweep::SweepFixture(b2World& world, const Move& move, const ColliderRecord& cr, b2Fixture* f,
                                   ContactBook& contacts, uint64_t stepIndex) {
  b2AABB box = f->GetAABB(0);
  b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
  // A move shorter than the shape itself cannot jump over anything:
  // Box2D's own overlap test sees it.
  if (move.length <= std::min(half.x, half.y) * 1.8f) return;
  FindAlong(world, box, move.delta);
  b2Vec2 start = 0.5f * (box.lowerBound + box.upperBound) - move.delta;
  for (b2Fixture* g : found_) {
    // The tests run from cheap to costly: ids and filters, then boxes, then the shapes themselves.
    if (!Candidate(move, cr, f, g, contacts)) continue;
    float t;
    if (!BoxesMeet(g->GetAABB(0), half, start, move.delta, t)) continue;
    // For a pair that still overlaps, `t` stays the fraction found by the box test; otherwise
    // TimeOfImpact replaces it. Both are fractions of the same move, so they can be sorted
    // together.
    bool inside =
        b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, move.body.body->GetTransform(), g->GetBody()->GetTransform());
    if (!inside && !TimeOfImpact(move.body, f, g, t)) continue;
    const ColliderRecord& other = *RecordOf(g);
    uint64_t key = PairKey(cr.id, other.id);
    seen_.push_back(key);
    PairPtr p = SweptPair(cr, other);
    if (inside) {
      // Still inside: Box2D takes the pair over at its next step.
      p->synthetic = true;
      p->syntheticStep = stepIndex;
      contacts.AddSwept(key, p);
    } else {
      // The negative count is the mark QueueInOrder looks for. Such a pair is not handed to
      // AddSwept, since it is already over.
      p->count = -1;  // passed through within the step: enter and exit
    }
    hits_.push_back({t, p});
  }
}

void FastSensorSweep::FindAlong(b2World& world, const b2AABB& box, b2Vec2 delta) {
  b2AABB swept;
  // `delta` may point either way on each axis, hence the min and max. A box from 4 to 6 that moved
  // by +3 gives 1 to 6.
  swept.lowerBound = b2Min(box.lowerBound, box.lowerBound - delta);
  swept.upperBound = b2Max(box.upperBound, box.upperBound - delta);
  found_.clear();
  FixtureQuery query;
  query.found = &found_;
  world.QueryAABB(&query, swept);
}

bool FastSensorSweep::Candidate(const Move& move, const ColliderRecord& cr, const b2Fixture* f, b2Fixture* g,
                                const ContactBook& contacts) const {
  const ColliderRecord* other = RecordOf(g);
  if (g->GetBody() == move.body.body || other == &cr || other->muted || !LayersMeet(f, g)) return false;
  uint64_t key = PairKey(cr.id, other->id);
  // `seen_` covers pairs found earlier in this sweep, Knows those the book already holds; without
  // both, a pair could enter twice.
  return std::find(seen_.begin(), seen_.end(), key) == seen_.end() && !contacts.Knows(key);
}

bool FastSensorSweep::BoxesMeet(const b2AABB& other, b2Vec2 half, b2Vec2 start, b2Vec2 delta, float& enter) {
  // The other box grown by ours, crossed by our centre's path (slab test).
  b2AABB target = other;
  target.lowerBound -= half;
  target.upperBound += half;
  // Starting from 0 and 1 confines the answer to the move itself. With start 0, delta 10 and a
  // target from 4 to 6, the axis is entered at 0.4 and left at 0.6; the boxes meet only if the
  // spans of both axes overlap.
  enter = 0;
  float leave = 1;
  for (int axis = 0; axis < 2; ++axis) {
    float o = axis ? start.y : start.x, v = axis ? delta.y : delta.x;
    float lo = axis ? target.lowerBound.y : target.lowerBound.x;
    float hi = axis ? target.upperBound.y : target.upperBound.x;
    // Without movement on this axis the division below would break down; the centre is either
    // between the two sides for the whole move or never.
    if (std::fabs(v) < 1e-9f) {
      if (!(o >= lo && o <= hi)) return false;
      continue;
    }
    float t0 = (lo - o) / v, t1 = (hi - o) / v;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (!(enter <= leave)) return false;
  }
  return true;
}

bool FastSensorSweep::TimeOfImpact(const BodyRecord& br, const b2Fixture* f, b2Fixture* g, float& t) {
  b2TOIInput in;
  in.proxyA.Set(f->GetShape(), 0);
  in.proxyB.Set(g->GetShape(), 0);
  // With a zero local centre, `c` stands for the body's origin instead of its centre of mass,
  // which is what GetPosition returns.
  in.sweepA.localCenter.SetZero();
  in.sweepA.c0 = br.prevPosition;
  in.sweepA.c = br.body->GetPosition();
  in.sweepA.a0 = br.prevAngle;
  in.sweepA.a = br.body->GetAngle();
  in.sweepA.alpha0 = 0;
  in.sweepB.localCenter.SetZero();
  // Equal start and end hold `g` still at its present pose, so its own motion during the step
  // plays no part.
  in.sweepB.c0 = in.sweepB.c = g->GetBody()->GetPosition();
  in.sweepB.a0 = in.sweepB.a = g->GetBody()->GetAngle();
  in.sweepB.alpha0 = 0;
  in.tMax = 1;
  b2TOIOutput result;
  b2TimeOfImpact(&result, &in);
  if (result.state == b2TOIOutput::e_touching) t = result.t;
  else if (result.state == b2TOIOutput::e_overlapped) t = 0;
  else return false;
  return true;
}

PairPtr FastSensorSweep::SweptPair(const ColliderRecord& cr, const ColliderRecord& other) {
  auto p = std::make_shared<ContactPair>();
  // The lower id always becomes `a`, whichever collider did the sweeping.
  bool mine = cr.id < other.id;
  p->a = mine ? cr.collider : other.collider;
  p->b = mine ? other.collider : cr.collider;
  p->idA = std::min(cr.id, other.id);
  p->idB = std::max(cr.id, other.id);
  p->trigger = true;
  return p;
}

// Enters in the order the body met them; what it passed through also exits.
void FastSensorSweep::QueueInOrder(ContactBook& contacts) {
  std::stable_sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
  // An exit directly follows its own enter: a wall passed at 0.2 and an enemy still overlapped at
  // 0.6 give enter wall, exit wall, enter enemy. Equal times keep the order in which they were
  // found.
  for (const Hit& h : hits_) {
    contacts.Queue(ContactEvent::Enter, h.pair);
    if (h.pair->count < 0) contacts.Queue(ContactEvent::Exit, h.pair);
  }
}

}  // namespace engine
