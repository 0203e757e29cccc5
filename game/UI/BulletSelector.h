// BulletSelector: the in-level pop-up that chooses which bullet kind the
// held firearm fires. `currentIndex` is −1 for the weapon's own bullets,
// k ≥ 0 for special bullet k. The button (or B on PC, the right shoulder
// on a pad) opens it: the slider rises, the buttons fade in showing the
// rounds of each kind, and a button (1–4 on PC, the shoulder again on a
// pad for the next kind) picks one; untouched, it closes after 3 s.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class BulletSelector : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> buttonGroup;
  engine::Ref<engine::Slider> animationSlider;
  std::vector<engine::Ref<engine::Text>> countTextObjects;
  bool isOpen = false;
  // The touch button that opens the menu; PC mode has the key instead.
  engine::Ref<engine::GameObject> openButton;

  static inline int currentIndex = -1;

  void Describe(engine::Fields& f) override {
    f("buttonGroup", buttonGroup);
    f("animationSlider", animationSlider);
    f("countTextObjects", countTextObjects);
    f("isOpen", isOpen);
    f("openButton", openButton);
  }
  void OnStart() override;
  void OnFrame() override;

  void OpenMenu();
  // `index` is a position in the loader's bullet list: 0 the ordinary bullets.
  void SelectBullet(int index);

 private:
  engine::Routine Opening();
  engine::Routine Selecting(int index);
  engine::Routine Close();
  engine::Routine CloseTimer();
  void ShowCounts();
  // Open with its buttons up: a choice can be made.
  bool Choosing() const;
  void ReadKeys();

  engine::RoutineHandle closeTimer_;
};

}  // namespace game
