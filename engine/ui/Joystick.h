// Joystick: the on-screen stick. Its own rectangle is the touch area; a
// `background` (the ring) frames a `handle` that follows the finger. While
// a pointer holds it, the input is the finger's offset from the
// background's centre in units of the ring's radius, cut to length 1;
// offsets within `deadZone` read as zero, and `axisOptions` can keep only
// one axis. The handle moves `handleRange` radii per unit of input.
// Horizontal / Vertical report the input in −1..1; with snapX / snapY an
// axis reads −1, 0 or 1 (with both axes free, by which eighth of the
// circle the input points into, so a diagonal reads on both axes).
// The pointer handlers are virtual: a derived stick (a floating one that
// moves under the finger) overrides them and calls these; a stick whose
// override skips the base's down ignores that pointer's drags too.
#pragma once

#include <span>

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };
inline std::span<const char* const> EnumNames(AxisOptions) {
  static const char* const names[] = {"Both", "Horizontal", "Vertical"};
  return names;
}

class Joystick : public PointerTarget {
 public:
  float handleRange = 1;
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  Ref<RectTransform> background;
  Ref<RectTransform> handle;

  void Describe(Fields& f) override {
    f("handleRange", handleRange, Range{0, 1e4});
    f("deadZone", deadZone, Range{0, 1});
    f("axisOptions", axisOptions);
    f("snapX", snapX);
    f("snapY", snapY);
    f("background", background, Field::Required);
    f("handle", handle, Field::Required);
  }

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  // The input before snapping.
  Vec2 rawInput() const { return input_; }
  bool isHeld() const { return held_; }

  // Centres the background's pivot and the handle (derived sticks call it from their start).
  void OnStart() override;
  void OnDisable() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  // The background's anchored position that puts its centre on a screen point.
  Vec2 ScreenPointToAnchoredPosition(Vec2 screen) const;
  // Applies the dead zone and cuts the input to length 1.
  virtual void HandleInput(float magnitude, Vec2 normalised);

  Vec2 input_{};

 private:
  void ResetInput();
  float Snap(float value, AxisOptions axis) const;
  bool held_ = false;
};

}  // namespace engine
