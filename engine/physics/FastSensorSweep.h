// FastSensorSweep: triggers on fast (bullet) bodies report everything they
// passed through within a step, in the order they met it (internal to
// engine/physics). Box2D sees sensor overlaps only where a body ends up, so
// a fast bullet would jump over a thin wall or enemy unnoticed.
#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ContactPair.h"

class b2Fixture;
class b2World;

namespace engine {

class BodySet;
class ContactBook;
struct BodyRecord;
struct ColliderRecord;

class FastSensorSweep {
 public:
  // Sweeps every fast trigger body over its move in the last step; new
  // pairs go into `contacts` with their enter (and exit, when passed
  // through) queued.
  void Run(b2World& world, const BodySet& bodies, ContactBook& contacts, uint64_t stepIndex);
  // When, as a fraction of the body's last step, fixture `f` of it first
  // touched fixture `g` (0 when they touched from the start); false when
  // they never do over the move.
  static bool TimeOfImpact(const BodyRecord& br, const b2Fixture* f, b2Fixture* g, float& t);

 private:
  // One body's move in the step.
  struct Move {
    const BodyRecord& body;
    b2Vec2 delta;
    float length;
  };
  struct Hit {
    float t;  // fraction of the move where they met
    PairPtr pair;
  };

  void SweepFixture(b2World& world, const Move& move, const ColliderRecord& cr, b2Fixture* f, ContactBook& contacts,
                    uint64_t stepIndex);
  // Fixtures whose boxes touch the box swept from where `f` started.
  void FindAlong(b2World& world, const b2AABB& box, b2Vec2 delta);
  // Whether `g` is another collider `f` may meet and has no pair with yet.
  bool Candidate(const Move& move, const ColliderRecord& cr, const b2Fixture* f, b2Fixture* g,
                 const ContactBook& contacts) const;
  // Where, as a fraction of the move, the box of `f` first meets the box of `g`.
  static bool BoxesMeet(const b2AABB& target, b2Vec2 half, b2Vec2 start, b2Vec2 delta, float& enter);
  static PairPtr SweptPair(const ColliderRecord& cr, const ColliderRecord& other);
  void QueueInOrder(ContactBook& contacts);

  std::vector<b2Fixture*> found_;
  std::vector<uint64_t> seen_;  // pairs found for the current body
  std::vector<Hit> hits_;       // of the current body
};

}  // namespace engine
