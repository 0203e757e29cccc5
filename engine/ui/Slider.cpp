/*
 * Keeps a value within its range, turns presses and drags into values and reports changes. A
 * screen point becomes a fraction along DragArea(), then passes through SetNormalizedValue() to
 * SetValue(), which clamps it, moves the anchors and notifies. notified_ ties the paths together:
 * SetValue() and Refresh() both compare with it, so a change already reported is not reported
 * again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp would let NaN through, since every comparison with it is false. Taking the smaller
  // and larger limit above lets minValue exceed maxValue.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::OnEnable() {
  value = Clamp(value);
  // The starting value counts as already reported, so enabling fires no event.
  notified_ = value;
}

void Slider::SetValue(float v) {
  value = Clamp(v);
  UpdateVisuals();
  if (value != notified_) Notify();
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  UpdateVisuals();
  notified_ = value;
}

void Slider::Notify() {
  // Recorded before the listeners run, so one that sets the same value again does not start
  // another round.
  notified_ = value;
  onValueChanged.Invoke();
  valueChanged.Fire(value);
}

void Slider::Refresh() {
  float clamped = Clamp(value);
  if (clamped != value) value = clamped;
  if (value != notified_) Notify();
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  // Equal limits would divide by zero. A range that runs backwards works: from 10 to 0, value 7
  // gives 0.3.
  if (std::fabs(range) < 1e-12f) return 0;
  return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  // At 0.3 the fill spans 0 to 0.3 with the handle at 0.3; reversed, it spans 0.7 to 1 with the
  // handle at 0.7. Anchors across the slider's direction are left alone.
  float n = normalizedValue();
  bool reversed = Reversed(direction);
  auto set = [&](Vec2& v, float x) { (Horizontal(direction) ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    set(fill->anchorMin, reversed ? 1 - n : 0);
    set(fill->anchorMax, reversed ? 1 : n);
  }
  if (RectTransform* h = handleRect.Get()) {
    set(h->anchorMin, reversed ? 1 - n : n);
    set(h->anchorMax, reversed ? 1 - n : n);
  }
}

// The rectangle the value runs along: the handle's parent, else the fill's, else the slider.
RectTransform* Slider::DragArea() const {
  // Anchors are fractions of a part's parent, so the pointer is measured against that same
  // rectangle.
  for (RectTransform* part : {handleRect.Get(), fillRect.Get()})
    if (part && part->transform().parent())
      if (auto* area = part->transform().parent()->gameObject().GetComponent<RectTransform>()) return area;
  return gameObject().GetComponent<RectTransform>();
}

float Slider::NormalizedAt(Vec2 screen) {
  RectTransform* area = DragArea();
  if (!area) return normalizedValue();
  Vec2 local = area->ScreenToLocal(screen);
  UiRect r = area->rect();
  // Left unclamped, because callers subtract the grab offset first. In an area from -100 to 100, x
  // = -50 gives 0.25, or 0.75 when reversed.
  float t = Horizontal(direction) ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                                  : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  return Reversed(direction) ? 1 - t : t;
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // Grabbing the handle keeps the spot it was grabbed at under the finger;
  // pressing elsewhere jumps the value there.
  RectTransform* h = handleRect.Get();
  // With the value at 0.5 and the handle grabbed at 0.53, the offset is 0.03: the press changes
  // nothing, and a drag to 0.63 gives 0.6.
  grabOffset_ = h && h->ContainsScreenPoint(e.position) ? NormalizedAt(e.position) - normalizedValue() : 0;
  SetNormalizedValue(std::clamp(NormalizedAt(e.position) - grabOffset_, 0.0f, 1.0f));
}

void Slider::OnDrag(PointerEventData& e) {
  Selectable::OnDrag(e);
  // Checked on each drag, since the slider or a group above it can be switched off while held.
  if (!held_ || !IsInteractableInGroups()) return;
  SetNormalizedValue(std::clamp(NormalizedAt(e.position) - grabOffset_, 0.0f, 1.0f));
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Slider>("Slider", [](Operations<Slider>& ops) { ops("SetValue", &Slider::SetValue); });
  TypeRegistry::SetBase("Slider", "Selectable");
});
}  // namespace

}  // namespace engine
