// InGameCanvas: the in-level interface root. Publishes the two sticks and
// the aim-mode toggle, forwards the toggle to the weapon slot, and lays the
// HUD out for the input mode: touch shows the sticks, the toggle and the
// take button; PC hides them (keys do their work, shown in a key hint) and
// lets the look stick take the whole screen, unseen, so that a mouse
// release anywhere off the other controls is the look stick's release.
#pragma once

#include <optional>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class InGameCanvas : public engine::Component {
 public:
  engine::Ref<engine::Joystick> joystickLook;
  engine::Ref<engine::Joystick> joystickWalk;
  engine::Ref<engine::Toggle> controlsToggle;
  engine::Ref<engine::GameObject> interactButton;
  engine::Ref<engine::Text> keyHint;

  static inline engine::Ref<InGameCanvas> Instance;

  void Describe(engine::Fields& f) override {
    f("joystickLook", joystickLook, engine::Field::Required);
    f("joystickWalk", joystickWalk, engine::Field::Required);
    f("controlsToggle", controlsToggle);
    f("interactButton", interactButton);
    f("keyHint", keyHint);
  }
  void OnCreate() override { Instance = this; }
  void OnStart() override { ApplyInputMode(); }
  // On PC the aim-mode key (Q) switches the aim mode; the key hint names
  // the mode and the keys bound now.
  void OnFrame() override;
  void SwitchInputMode();
  // Lays the HUD out for SavesManager::InputForPC; call again after it changes.
  void ApplyInputMode();
  // The mouse reaches the play area: only the look stick (or nothing) of the
  // interface lies under it, and no fade covers the screen.
  static bool MouseInPlay();
  // "Q: aim mode (hold to fire)   F: take   B: rounds   Esc: pause", with the keys bound now.
  static std::string KeyHintText();

 private:
  struct Layout {
    engine::Vec2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
  };
  void LayOutLookStick(bool wholeScreen);
  std::optional<Layout> lookLayout_;  // the look stick's touch layout, kept for a switch back
};

}  // namespace game
