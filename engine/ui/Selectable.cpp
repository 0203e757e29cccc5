/*
 * Turns pointer events, focus and the interactable switches into a tint and an optional pressed
 * sprite. The handlers only record state and leave the look to UpdateTransition(). held_ lasts
 * from down to up, while pressed_ also requires the pointer to be over the control.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractableInGroups() const {
  if (!interactable) return false;
  const GameObject& o = gameObject();
  return CanvasGroup::EffectOf(groupsAbove_.Get(o.scene(), o, [&] { return CanvasGroup::GroupsAbove(o); }))
      .interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
  held_ = true;
  pressed_ = true;
  UpdateTransition();
}

void Selectable::OnDrag(PointerEventData& e) {
  // Sliding off drops the pressed look and sliding back restores it, as held_ survives in between.
  pressed_ = held_ && e.hovered.Get() == this;
  UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  held_ = false;
  pressed_ = false;
  UpdateTransition();
}

// Ends a press in progress, so the control does not come back still held when it is enabled again.
void Selectable::OnDisable() {
  held_ = false;
  pressed_ = false;
  UpdateTransition();
}

void Selectable::UpdateTransition() {
  Graphic* chosen = targetGraphic.Get();
  // The lookup is tied to the chosen graphic, or to the object when none is chosen and its own
  // Graphic is used.
  const Object& subject = chosen ? static_cast<const Object&>(*chosen) : gameObject();
  const Target& target = target_.Get(scene(), subject, [&] {
    Graphic* g = chosen ? chosen : gameObject().GetComponent<Graphic>();
    return Target{Ref<Graphic>(g), Ref<Image>(dynamic_cast<Image*>(g))};
  });
  Graphic* g = target.graphic.Get();
  if (!g) return;
  // The order sets the priority: disabled beats pressed, and pressed beats focused.
  g->SetStateTint(!IsInteractableInGroups() ? disabledColor
                  : pressed_                ? pressedColor
                  : focused_                ? highlightedColor
                                            : normalColor);
  if (Image* image = target.image.Get())
    image->SetStateSprite(pressed_ && pressedSprite ? pressedSprite : Asset<Sprite>{});
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Selectable>(
      "Selectable", [](Operations<Selectable>& ops) { ops("SetInteractable", &Selectable::SetInteractable); });
});
}  // namespace

}  // namespace engine
