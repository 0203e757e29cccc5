// TutorialContoller: runs the steps of the tutorial scene — walk, look and
// pick up, switch the aim mode. Scene events start each step; a step shows
// its text and hints and ends when the player does what it teaches. On PC,
// where the sticks are hidden, the first walk input counts as the walk
// stick's press and the first mouse aim as the look stick's.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/joysticks/FloatingJoystick.h"

namespace game {

class TutorialContoller : public engine::Component {
 public:
  engine::Ref<engine::Animator> walkAnimator;
  engine::Ref<engine::Animator> lookAnimator;
  engine::Ref<engine::Animator> pickupAnimator;
  engine::Ref<engine::Animator> switchAnimator;
  engine::Ref<engine::Text> tutorialText;
  std::string walkText;
  std::string attackText;
  std::string switchText;
  // The same instructions for the keyboard and mouse; "{walk}", "{take}"
  // and "{switchAim}" stand for the keys (KeyNames).
  std::string walkTextPC;
  std::string attackTextPC;
  std::string switchTextPC;
  engine::Ref<FloatingJoystick> walkJoystick;
  engine::Ref<FloatingJoystick> lookJoystick;
  int attackTutorialCounter = 0;
  bool walk = false;
  bool attack = false;
  bool controlsSwitch = false;
  bool pickupUsed = false;
  bool lookUsed = false;
  bool controlsSwitchDone = false;

  void Describe(engine::Fields& f) override;

  void StartWalkAnimation();
  void StartAttackTutorial();
  void StartSwitchTutorial();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  // On PC: walk input and mouse aim stand in for the sticks' presses.
  void OnFrame() override;

 private:
  void OnWalk();
  void OnLook();
  void OnInteract();
  void OnControls();
  void EndAttackPartIfDone();
  void Show(const std::string& touchText, const std::string& pcText);
  static void SwitchHint(engine::Ref<engine::Animator>& hint, bool on);

  engine::Vec2 lastMouse_;
};

}  // namespace game
