// PointerTarget: a UI element that takes pointers. The UI sends a pointer
// that goes down on it its down, then that pointer's drags and its up —
// to this element only, wherever the pointer moves (pointer capture). Its
// own rectangle catches pointers, as do the raycast-target graphics on it
// and below it (an event on a child goes to the nearest target above).
// Derived classes override the handlers and may call the base versions.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerTarget : public Component {
 public:
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  // False makes the element let pointers through (a disabled button).
  virtual bool IsInteractable() const { return true; }
};

}  // namespace engine
