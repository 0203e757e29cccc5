/*
 * Tracks the interactive object in reach through trigger enter and exit, and passes the take key
 * or the on-screen button on to it. Both inputs end in InteractWithCurrent, which also fires
 * OnInteract for listeners. The current object is static, so other code can read it without the
 * player.
 */
#include "game/Player/Interactor.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "game/Other/GameBindings.h"
#include "game/UI/DialogUI.h"
#include "game/UI/ScreenFade.h"

namespace game {

void Interactor::OnTriggerEnter(engine::Collider2D& other) {
  // The latest object entered wins, even if an earlier one is still in reach.
  if (auto* object = other.gameObject().GetComponent<InteractiveObject>()) currentObject = object;
}

void Interactor::OnTriggerExit(engine::Collider2D& other) {
  auto* object = other.gameObject().GetComponent<InteractiveObject>();
  // After entering A and then B, leaving A must not clear B, so only the current object's own exit
  // resets it.
  if (object && currentObject.Get() == object) currentObject = nullptr;
}

void Interactor::OnFrame() {
  // The pad's A also reads as F: during a dialogue it only advances the lines.
  if (DialogUI::isDialogActive) return;
  if (engine::Bindings::Pressed(GameBindings::kTake) && !ScreenFade::Covers()) InteractWithCurrent();
}

void Interactor::InteractButton() { InteractWithCurrent(); }

void Interactor::InteractWithCurrent() {
  InteractiveObject* object = currentObject.Get();
  if (!object) return;
  object->Interact();
  // Fires after the object has reacted, and not at all when nothing is in reach.
  OnInteract.Fire();
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<Interactor>(
      "Interactor", [](engine::Operations<Interactor>& ops) { ops("InteractButton", &Interactor::InteractButton); });
  engine::Statics::Register("Interactor.currentObject", Interactor::currentObject);
  engine::Statics::RegisterReset("Interactor.OnInteract", [] { Interactor::OnInteract.Clear(); });
});
}  // namespace

}  // namespace game
