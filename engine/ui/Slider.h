// Slider: a value between `minValue` and `maxValue` (rounded when
// `wholeNumbers`), shown by a fill (its right edge follows the value) and
// a handle, and set by pressing and dragging along the slider. Every
// change — a drag, SetValue, a tween, or a direct write to `value` —
// fires `onValueChanged` (scene data) and `valueChanged` (code, with the
// new value) once; changes of `value` written directly are noticed in the
// next frame. The fill's and handle's anchors are the slider's to set.
#pragma once

#include <span>

#include "engine/content/SceneEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline std::span<const char* const> EnumNames(SliderDirection) {
  static const char* const names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
  return names;
}

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SceneEvent onValueChanged;
  ValueEvent<float> valueChanged;

  void Describe(Fields& f) override {
    DescribeSelectable(f);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("value", value);
    f("wholeNumbers", wholeNumbers);
    f("direction", direction);
    f("fillRect", fillRect);
    f("handleRect", handleRect);
    f("onValueChanged", onValueChanged);
  }
  void OnEnable() override;

  // Sets the value (clamped, rounded) and notifies if it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  // Notices a direct write to `value` and notifies it; the UI calls it every frame.
  void Refresh();
  // Sets the fill's and the handle's anchors from the value; the canvas calls it as it lays out.
  void UpdateVisuals();

 private:
  float Clamp(float v) const;
  void Notify();
  RectTransform* DragArea() const;
  float NormalizedAt(Vec2 screen);

  float notified_ = 0;    // the value listeners last heard of
  float grabOffset_ = 0;  // where on the handle it was grabbed, in normalised units
};

}  // namespace engine
