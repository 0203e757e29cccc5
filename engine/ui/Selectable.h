// Selectable: the common part of buttons, sliders and toggles — the
// `interactable` switch and the transition that tints the target graphic
// (by default the graphic on the same object) while pressed or disabled,
// and, when the target is an Image and `pressedSprite` is set, shows that
// sprite while pressed, and `highlightedColor` while a keyboard or pad
// focus rests on it (see FocusNavigator). A control that is not interactable, or sits in a group that is
// not, takes no pointers and shows `disabledColor`.
#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/KeptLookup.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Image;

class Selectable : public PointerTarget {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Rgba normalColor = Rgba::White();
  Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
  Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Rgba highlightedColor{1, 0.78f, 0.3f, 1};
  Asset<Sprite> pressedSprite;

  void SetInteractable(bool on) { interactable = on; }
  bool IsInteractable() const override { return interactable; }
  // Interactable itself and in every group above it.
  bool IsInteractableInGroups() const;
  bool isPressed() const { return pressed_; }
  // The keyboard or pad focus is on it.
  void SetFocused(bool on) {
    focused_ = on;
    UpdateTransition();
  }
  bool isFocused() const { return focused_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

  // Applies the state colour to the target graphic; the UI calls it every layout.
  void UpdateTransition();

 protected:
  void DescribeSelectable(Fields& f) {
    f("interactable", interactable);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
    f("pressedSprite", pressedSprite);
    f("highlightedColor", highlightedColor);
  }
  // True while the pointer that pressed the control is over it.
  bool pressed_ = false;
  bool held_ = false;
  bool focused_ = false;

 private:
  // The graphic the transition tints, and the same as an Image when it is one.
  struct Target {
    Ref<Graphic> graphic;
    Ref<Image> image;
  };
  mutable KeptLookup<std::vector<Ref<CanvasGroup>>> groupsAbove_;  // asked every layout
  KeptLookup<Target> target_;                                      // likewise
};

}  // namespace engine
