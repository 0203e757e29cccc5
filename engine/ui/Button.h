// Button: fires `onClick` (wired in scene data) and `clicked` (code) when
// a pointer that went down on it comes up over it, if it is interactable.
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  SceneEvent onClick;
  Event clicked;

  void Describe(Fields& f) override {
    DescribeSelectable(f);
    f("onClick", onClick);
  }
  void OnPointerUp(PointerEventData& e) override;
  // What a click does (also callable from scene events and scenarios).
  void Click();
};

}  // namespace engine
