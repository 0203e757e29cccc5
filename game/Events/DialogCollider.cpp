/*
 * Turns the player's entry into a dialogue: a chain of guards, then the background animation, the
 * facing, the window's start and the activation event, in that order. The zone hands itself and
 * onDialogEnd to the window, so the end of the dialogue is not handled here.
 */
#include "game/Events/DialogCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/LinkHolder.h"

namespace game {

void DialogCollider::OnStart() {
  if (DialogUI* window = dialogUI.Get()) textBG_animator = DialogUI::BackgroundAnimator(window->gameObject());
}

void DialogCollider::OnTriggerEnter(engine::Collider2D& other) {
  // isNecessary overrides a cleared shouldStartDialog; other zones speak only while that static
  // flag is set.
  if (!LevelTaskManager::shouldStartDialog && !isNecessary) return;
  engine::Transform* player = LinkHolder::PlayerPosition.Get();
  // Only the player's own body counts, once per entry.
  if (!player || &other.transform() != player || other.isTrigger()) return;
  DialogUI* window = dialogUI.Get();
  // A zone reached while another dialogue runs stays silent.
  if (!window || DialogUI::isDialogActive) return;
  if (engine::Animator* background = textBG_animator.Get()) background->Play("textBG_open");
  player->SetEulerAngles(playerRotation);
  window->StartDialog(dialog, this, onDialogEnd);
  onDialogActivated.Invoke();
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<DialogCollider>("DialogCollider"); });
}  // namespace

}  // namespace game
