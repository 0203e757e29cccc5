#include "engine/ui/Button.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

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

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Button>("Button", [](Operations<Button>& ops) { ops("Click", &Button::Click); });
  TypeRegistry::SetBase("Button", "Selectable");
});
}  // namespace

}  // namespace engine
