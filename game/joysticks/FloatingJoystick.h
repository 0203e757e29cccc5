// FloatingJoystick: an on-screen stick that rests half-transparent at a
// fixed place, jumps under the finger when touched, and — for the look
// stick — fires the player's weapon when let go.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"

namespace game {

class FloatingJoystick : public engine::Joystick {
 public:
  engine::Event onDown;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Vec2 defaultPosition;

  void Describe(engine::Fields& f) override {
    Joystick::Describe(f);
    f("defaultPosition", defaultPosition);
  }
  void OnStart() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace game
