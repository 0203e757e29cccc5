// Toggle: an on/off switch flipped by a click; `graphic` (a checkmark) is
// shown while it is on. Every change of `isOn` — a click, SetIsOn, or a
// direct write noticed at the next layout — fires `onValueChanged` (scene
// data) and `valueChanged` (code, with the new state) once.
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class Toggle : public Selectable {
 public:
  bool isOn = false;
  Ref<Graphic> graphic;
  SceneEvent onValueChanged;
  ValueEvent<bool> valueChanged;

  void Describe(Fields& f) override {
    DescribeSelectable(f);
    f("isOn", isOn);
    f("graphic", graphic);
    f("onValueChanged", onValueChanged);
  }
  void OnEnable() override;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerUp(PointerEventData& e) override;

  // Notices a direct write to `isOn` and notifies it; the UI calls it every frame.
  void Refresh();
  // Shows the graphic while on; the canvas calls it as it lays out.
  void UpdateGraphic();

 private:
  void Notify();
  bool notified_ = false;
};

}  // namespace engine
