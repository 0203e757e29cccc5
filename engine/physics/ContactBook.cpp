/*
 * Folds Box2D's fixture contacts into one counted pair per two colliders, so only the first
 * contact raises an enter or collision and only the last one an exit. Pairs of rebuilt colliders
 * wait in carried_, and pairs made by a sweep wait in swept_, until a step confirms them through
 * Resume or an EndUnconfirmed call ends them. Events are queued and not sent, because Box2D's
 * world is locked during its callbacks.
 */
#include "engine/physics/ContactBook.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderRecord.h"

namespace engine {

void ContactBook::Queue(ContactEvent::Kind kind, const PairPtr& p) { events_.push_back({kind, p, {}, {}, {}}); }

std::vector<PairPtr> ContactBook::TakePairs(uint32_t id) {
  std::vector<PairPtr> out;
  for (auto* map : {&pairs_, &carried_})
    for (auto it = map->begin(); it != map->end();) {
      if (it->second->idA == id || it->second->idB == id) {
        // Delivery checks this flag, so enters and collisions still queued for the pair are
        // dropped.
        it->second->removed = true;
        out.push_back(it->second);
        it = map->erase(it);
      } else {
        ++it;
      }
    }
  // Hash map order is unspecified; sorting by ids makes the order of the exits repeatable.
  std::sort(out.begin(), out.end(),
            [](const PairPtr& x, const PairPtr& y) { return x->idA != y->idA ? x->idA < y->idA : x->idB < y->idB; });
  return out;
}

void ContactBook::CarryPairs(uint32_t id) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second->idA == id || it->second->idB == id) {
      // The muted fixtures will report no ends, so the count restarts at zero. Clearing synthetic
      // makes EndUnconfirmedSwept let go of the pair, leaving its exit to EndUnconfirmedCarried
      // alone.
      it->second->count = 0;
      it->second->synthetic = false;
      carried_[it->first] = it->second;
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactBook::AddSwept(uint64_t key, const PairPtr& p) {
  pairs_[key] = p;
  swept_.push_back(p);
}

void ContactBook::EndUnconfirmedCarried() {
  for (auto& [key, p] : carried_)
    if (p->trigger) Queue(ContactEvent::Exit, p);
  carried_.clear();
}

void ContactBook::EndUnconfirmedSwept(uint64_t stepIndex) {
  std::erase_if(swept_, [&](const PairPtr& p) {
    if (!p->synthetic || p->removed) return true;
    // A pair swept at step 7 survives the call for step 7 and ends at step 8 if it is still
    // synthetic.
    if (p->syntheticStep >= stepIndex) return false;  // made after this step
    auto it = pairs_.find(PairKey(p->idA, p->idB));
    if (it != pairs_.end() && it->second == p) pairs_.erase(it);
    Queue(ContactEvent::Exit, p);
    return true;
  });
}

void ContactBook::BeginContact(b2Contact* contact) {
  ColliderRecord* ra = RecordOf(contact->GetFixtureA());
  ColliderRecord* rb = RecordOf(contact->GetFixtureB());
  if (ra == rb || ra->muted || rb->muted) return;
  bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  Begin(ra, rb, sensor, contact);
}

void ContactBook::EndContact(b2Contact* contact) {
  ColliderRecord* ra = RecordOf(contact->GetFixtureA());
  ColliderRecord* rb = RecordOf(contact->GetFixtureB());
  if (ra == rb || ra->muted || rb->muted) return;
  auto it = pairs_.find(PairKey(ra->id, rb->id));
  if (it == pairs_.end()) return;
  PairPtr p = it->second;
  // With two pieces of one collider touching, the count is 2: the first end leaves 1 and returns,
  // the second ends the pair. A solid pair then ends without an event.
  if (--p->count > 0) return;
  pairs_.erase(it);
  if (p->trigger) Queue(ContactEvent::Exit, p);
}

bool ContactBook::Resume(uint64_t key, bool sensor) {
  if (auto it = pairs_.find(key); it != pairs_.end()) {
    ContactPair& p = *it->second;
    // A swept pair has no fixture contact behind it yet, so the first real one sets the count to 1
    // without a second enter.
    if (p.synthetic) {
      p.synthetic = false;
      p.count = 1;
    } else {
      ++p.count;
    }
    return true;
  }
  if (auto it = carried_.find(key); it != carried_.end()) {
    PairPtr p = it->second;
    carried_.erase(it);
    // If the collider switched between trigger and solid during the rebuild, the old pair ends
    // here and Begin makes a new one.
    if (p->trigger == sensor) {
      p->count = 1;
      pairs_[key] = p;
      return true;
    }
    if (p->trigger) Queue(ContactEvent::Exit, p);
  }
  return false;
}

void ContactBook::Begin(ColliderRecord* ra, ColliderRecord* rb, bool sensor, b2Contact* contact) {
  uint64_t key = PairKey(ra->id, rb->id);
  if (Resume(key, sensor)) return;
  auto p = std::make_shared<ContactPair>();
  bool aFirst = ra->id < rb->id;
  ColliderRecord* first = aFirst ? ra : rb;
  ColliderRecord* second = aFirst ? rb : ra;
  p->a = first->collider;
  p->b = second->collider;
  p->idA = first->id;
  p->idB = second->id;
  p->count = 1;
  p->trigger = sensor;
  pairs_[key] = p;
  if (sensor) Queue(ContactEvent::Enter, p);
  else events_.push_back(CollisionOf(p, contact, aFirst));
}

// Where they touch and how fast, as seen from the pair's collider a.
ContactEvent ContactBook::CollisionOf(const PairPtr& p, b2Contact* contact, bool aFirst) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  b2Vec2 point(0, 0);
  for (int i = 0; i < n; ++i) point += wm.points[i];
  // The mean of the contact points: (1, 0) and (3, 0) give (2, 0).
  if (n > 0) point *= 1.0f / static_cast<float>(n);
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  b2Vec2 rel = bodyB->GetLinearVelocityFromWorldPoint(point) - bodyA->GetLinearVelocityFromWorldPoint(point);
  Vec2 normal = V2(wm.normal);  // from fixture A to fixture B
  // Box2D chooses which fixture is A, while the pair is ordered by id, so both vectors flip when
  // the two orders disagree.
  if (!aFirst) {
    normal = -normal;
    rel = -rel;
  }
  return {ContactEvent::Collision, p, V2(point), normal, V2(rel)};
}

}  // namespace engine
