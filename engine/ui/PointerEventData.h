// PointerEventData: one pointer event as the UI delivers it — a finger,
// or the mouse in PC input mode.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
  static constexpr int kMousePointer = -1;

  int pointerId = 0;       // the finger id, or kMousePointer
  Vec2 position;           // screen pixels, origin top-left, y down
  Vec2 delta;              // movement since the pointer's last event
  Vec2 pressPosition;      // where the pointer went down
  Ref<Component> hovered;  // the pointer target under the pointer now (none over nothing)
};

}  // namespace engine
