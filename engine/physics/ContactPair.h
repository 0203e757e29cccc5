// ContactPair and ContactEvent: two colliders in contact, and what happened
// between them during a step (internal to engine/physics).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

// Two colliders that touch (solid) or overlap (trigger).
struct ContactPair {
  Ref<Collider2D> a, b;  // a has the smaller id
  uint32_t idA = 0, idB = 0;
  int count = 0;  // fixture contacts between them
  bool trigger = false;
  bool enteredA = false, enteredB = false;  // enter delivered to that side
  bool removed = false;                     // one of them left the world: pending events are void
  bool synthetic = false;                   // made by a sweep of fast triggers, not yet confirmed by Box2D
  uint64_t syntheticStep = 0;
};
using PairPtr = std::shared_ptr<ContactPair>;

// The key of the pair of two collider ids, in either order.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

struct ContactEvent {
  enum Kind { Enter, Exit, Collision } kind;
  PairPtr pair;
  Vec2 point, normal, relativeVelocity;  // collision: normal from a to b, velocity of b relative to a
};

}  // namespace engine
