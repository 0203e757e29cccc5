#include "game/UI/RotatingItem.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

// The tween belongs to the transform: when the object is destroyed or its
// scene unloads, the tween ends without touching it.
void RotatingItem::OnStart() {
  turn_ = engine::Tweens::RotateBy(transform(), direction, rotationSpeed)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Restart);
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<RotatingItem>("RotatingItem"); });
}  // namespace

}  // namespace game
