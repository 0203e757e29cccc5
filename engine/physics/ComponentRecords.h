// ComponentRecords: how the world's parts find the record the world keeps on
// a Rigidbody2D or Collider2D (private to those components; internal to
// engine/physics).
#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

struct ComponentRecords {
  static BodyRecord* Of(const Rigidbody2D& rb) { return rb.record_; }
  static ColliderRecord* Of(const Collider2D& c) { return c.record_; }
};

}  // namespace engine
