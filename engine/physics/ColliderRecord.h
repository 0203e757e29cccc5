// ColliderRecord: what the world keeps of one enabled collider (internal to
// engine/physics). Each of its fixtures points back to it.
#pragma once

#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

#include "engine/core/KeptLookup.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
struct BodyRecord;

struct ColliderRecord {
  Collider2D* collider = nullptr;  // registered from OnEnable to OnDisable
  uint32_t id = 0;
  BodyRecord* body = nullptr;  // the body its fixtures are on; nullptr until built
  std::vector<b2Fixture*> fixtures;
  unsigned syncedVersion = 0;  // its transform's version when last matched to the body
  Vec2 builtPosition;          // pose relative to the body when built
  float builtAngle = 0;
  Vec2 builtScale{1, 1};
  bool dirty = true;   // (re)build at the next flush
  bool muted = false;  // contact callbacks ignored while its fixtures go away
  bool hasSensor = false;
  // The Rigidbody2Ds at and above the collider, nearest first, whatever
  // their state: the walk that finds its body, kept between moves.
  KeptLookup<std::vector<Ref<Rigidbody2D>>> bodiesAbove;
};

inline ColliderRecord* RecordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

}  // namespace engine
