/*
 * Flips a switch on a completed click and reports changes of isOn, however made, by comparing it
 * with notified_.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The state at enabling counts as reported, so a toggle that starts on fires nothing.
void Toggle::OnEnable() { notified_ = isOn; }

void Toggle::SetIsOn(bool on) {
  isOn = on;
  UpdateGraphic();
  if (isOn != notified_) Notify();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  notified_ = on;
  UpdateGraphic();
}

void Toggle::Notify() {
  // Set before the listeners run, so one that writes the same state does not notify again.
  notified_ = isOn;
  onValueChanged.Invoke();
  valueChanged.Fire(isOn);
}

void Toggle::OnPointerUp(PointerEventData& e) {
  // Must be worked out before the base handler, which clears held_. Releasing off the toggle does
  // not count as a click.
  bool click = held_ && e.hovered.Get() == this && IsInteractableInGroups();
  Selectable::OnPointerUp(e);
  if (click) SetIsOn(!isOn);
}

void Toggle::Refresh() {
  if (isOn != notified_) Notify();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Toggle>("Toggle", [](Operations<Toggle>& ops) { ops("SetIsOn", &Toggle::SetIsOn); });
  TypeRegistry::SetBase("Toggle", "Selectable");
});
}  // namespace

}  // namespace engine
