/*
 * Pulses an arrow sprite and, frame by frame, either hides it or turns this object toward the
 * target. OnStart sets up the endless pulse and drops the target when the level is entered past
 * floor 0; after that SetTarget can supply a new one, which OnFrame picks up by itself.
 */
#include "game/Other/TargetPointer.h"

#include <cmath>

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Player/PlayerController.h"

namespace game {

void TargetPointer::OnStart() {
  if (engine::SpriteRenderer* arrow = spriteRenderer.Get())
    pulse_ = engine::Tweens::Scale(arrow->transform(), targetScale, scaleTime)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::InOutSine);
  // Entered at a later floor: the first floor's objective is behind the player.
  if (LevelTaskManager::floor != 0) target = nullptr;
}

void TargetPointer::OnFrame() {
  engine::SpriteRenderer* arrow = spriteRenderer.Get();
  if (!arrow) return;
  const bool shown = HasObjective();
  // Switches just the renderer, so OnFrame can show the arrow again once there is an objective.
  arrow->SetEnabled(shown);
  if (shown) PointAt(*target.Get());
}

bool TargetPointer::HasObjective() const {
  const engine::Transform* objective = target.Get();
  if (!objective) return false;
  const PlayerController* player = PlayerController::Instance.Get();
  // The player as target means there is nothing to point at. With no player registered, a set
  // target counts.
  return !player || objective != &player->transform();
}

void TargetPointer::PointAt(const engine::Transform& objective) {
  engine::Vec3 t = objective.position();
  engine::Vec3 p = transform().position();
  // An objective 3 units right and 3 up gives atan2(3, 3), which is 45 degrees.
  transform().SetAngle(std::atan2(t.y - p.y, t.x - p.x) * engine::kRad2Deg);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<TargetPointer>(
      "TargetPointer", [](engine::Operations<TargetPointer>& ops) { ops("SetTarget", &TargetPointer::SetTarget); });
  engine::Statics::Register("TargetPointer.Instance", TargetPointer::Instance);
});
}  // namespace

}  // namespace game
