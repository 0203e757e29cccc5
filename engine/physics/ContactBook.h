// ContactBook: the pairs of colliders that touch or overlap, kept from
// Box2D's contact callbacks, and the events they raise, queued for delivery
// after the step (internal to engine/physics).
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/ContactPair.h"

namespace engine {

struct ColliderRecord;

class ContactBook final : public b2ContactListener {
 public:
  void Queue(ContactEvent::Kind kind, const PairPtr& p);
  std::vector<ContactEvent>& events() { return events_; }

  // Takes every pair of a collider out of the books (it leaves the world),
  // marked removed, in id order.
  std::vector<PairPtr> TakePairs(uint32_t id);
  // A rebuilt collider keeps its pairs until the next step shows whether
  // the new fixtures still touch.
  void CarryPairs(uint32_t id);
  // Whether the pair is in the books (touching, or carried over a rebuild).
  bool Knows(uint64_t key) const { return pairs_.count(key) || carried_.count(key); }
  // A pair a sweep found still overlapping: Box2D takes it over at its next step.
  void AddSwept(uint64_t key, const PairPtr& p);

  // After a step: carried pairs Box2D did not find again have ended.
  void EndUnconfirmedCarried();
  // After a step: swept pairs made before it that Box2D did not confirm have ended.
  void EndUnconfirmedSwept(uint64_t stepIndex);

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  // A known pair gains a contact (true), or a carried one of the other kind ends.
  bool Resume(uint64_t key, bool sensor);
  void Begin(ColliderRecord* ra, ColliderRecord* rb, bool sensor, b2Contact* contact);
  static ContactEvent CollisionOf(const PairPtr& p, b2Contact* contact, bool aFirst);

  std::unordered_map<uint64_t, PairPtr> pairs_;
  std::unordered_map<uint64_t, PairPtr> carried_;  // pairs of rebuilt colliders, waiting for the next step
  std::vector<PairPtr> swept_;                     // synthetic pairs waiting for Box2D's confirmation
  std::vector<ContactEvent> events_;
};

}  // namespace engine
