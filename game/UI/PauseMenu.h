// PauseMenu: pauses and resumes the game, and offers the ways out of a
// level — reload at the checkpoint (also after death), restart from the
// first floor, or leave for the main menu.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"

namespace game {

class PauseMenu : public engine::Component {
 public:
  engine::Ref<engine::Animator> fadeAnimator;
  engine::Ref<engine::GameObject> pauseMenu;
  engine::Ref<engine::GameObject> restartText;
  // The options opened from the pause panel: Escape closes them first.
  engine::Ref<engine::GameObject> optionsPanel;

  void Describe(engine::Fields& f) override {
    f("fadeAnimator", fadeAnimator);
    f("pauseMenu", pauseMenu);
    f("restartText", restartText);
    f("optionsPanel", optionsPanel);
  }

  void StartPause();
  void Unpause();
  void LoadCheckpoint();
  void RestartLevel();
  void ExitToMainMenu();
  // The pause key (Escape) opens and closes the panel on PC; the pad in use
  // going away opens it.
  void OnFrame() override;

 private:
  void LeaveRecorded(const std::string& sceneName);
  void FadeOut();
  engine::Routine LoadCooldown(std::string name);
};

}  // namespace game
