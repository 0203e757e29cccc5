#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerUp(PointerEventData& e) {
  // A click: released over the button that the same pointer pressed.
  bool click = held_ && e.hovered.Get() == this;
  Selectable::OnPointerUp(e);
  if (click) Click();
}

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractableInGroups()) return;
  onClick.Invoke();
  clicked.Fire();
}

}  // namespace engine
