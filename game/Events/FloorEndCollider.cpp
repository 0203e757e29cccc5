/*
 * Stops the player's body on entry, fires the event and starts a routine that moves the player in
 * the middle of a fade. The routine holds two locks for its 2.5 seconds of waiting: teleporting_
 * for this zone, and the static canMove for the player's control.
 */
#include "game/Events/FloorEndCollider.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Other/LinkHolder.h"
#include "game/Player/PlayerController.h"

namespace game {

void FloorEndCollider::OnTriggerEnter(engine::Collider2D& other) {
  engine::Transform* player = LinkHolder::PlayerPosition.Get();
  // Only the player's own body counts: its interaction trigger is another collider of the same object.
  if (!player || &other.transform() != player || other.isTrigger() || teleporting_) return;
  if (PlayerController* controller = PlayerController::Instance.Get()) controller->SetVelocityToZero();
  onLevelEnd.Invoke();
  StartRoutine(Teleport());
}

engine::Routine FloorEndCollider::Teleport() {
  teleporting_ = true;
  PlayerController::canMove = false;
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeAnimation");
  co_await engine::WaitSeconds(1);
  // Both references are looked up after the wait, since either may have emptied meanwhile. Without
  // a target the fade still plays and the player stays put.
  if (engine::Transform* player = LinkHolder::PlayerPosition.Get())
    if (engine::Transform* target = targetPlayerPosition.Get()) player->SetPosition(target->position());
  co_await engine::WaitSeconds(0.5);
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeReverse");
  co_await engine::WaitSeconds(1);
  PlayerController* controller = PlayerController::Instance.Get();
  // A player who died during the fade stays locked, while the zone itself is freed either way.
  if (controller && !controller->isDeath) PlayerController::canMove = true;
  teleporting_ = false;
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<FloorEndCollider>("FloorEndCollider"); });
}  // namespace

}  // namespace game
