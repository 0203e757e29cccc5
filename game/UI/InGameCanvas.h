// InGameCanvas: the in-level interface root. Publishes the two sticks and
// the aim-mode toggle, and forwards the toggle to the weapon slot.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"

namespace game {

class InGameCanvas : public engine::Component {
 public:
  engine::Ref<engine::Joystick> joystickLook;
  engine::Ref<engine::Joystick> joystickWalk;
  engine::Ref<engine::Toggle> controlsToggle;

  static inline engine::Ref<InGameCanvas> Instance;

  void Describe(engine::Fields& f) override {
    f("joystickLook", joystickLook, engine::Field::Required);
    f("joystickWalk", joystickWalk, engine::Field::Required);
    f("controlsToggle", controlsToggle);
  }
  void OnCreate() override { Instance = this; }
  // In PC mode the keys walk: the walk stick goes, and the look stick takes
  // the whole screen (unseen) so that a mouse release anywhere is the
  // look stick's release.
  void OnStart() override;
  void SwitchInputMode();
};

}  // namespace game
