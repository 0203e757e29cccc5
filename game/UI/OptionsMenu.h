// OptionsMenu: the options panel of the main menu and of a level's pause
// panel — input mode, screen shake, kill flash, pausing in the background,
// fullscreen and window size, where the saves live, and resetting all
// progress (after a confirmation). Every change is stored at once.
//
// Wiring: the shake slider's change calls `OptionsMenu.OnShakeChange`;
// the option buttons call `OptionsMenu.ToggleInputMode`, `NextKillFlash`,
// `TogglePauseUnfocused`, `ToggleFullscreen` and `NextWindowSize`, each
// showing its state on its label; the reset button `AskReset` shows
// `resetConfirm`, whose buttons call `ResetProgress` and `CancelReset`.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class OptionsMenu : public engine::Component {
 public:
  engine::Ref<engine::Slider> shakeSlider;
  engine::Ref<engine::Text> shakeText;
  engine::Ref<engine::Text> inputModeText;
  engine::Ref<engine::Text> killFlashText;
  engine::Ref<engine::Text> pauseUnfocusedText;
  engine::Ref<engine::Text> fullscreenText;
  engine::Ref<engine::Text> windowSizeText;
  engine::Ref<engine::Text> dataFolderText;
  engine::Ref<engine::GameObject> resetConfirm;

  void Describe(engine::Fields& f) override;

  // Shows the stored options each time the panel opens.
  void OnEnable() override;

  void OnShakeChange();
  void ToggleInputMode();
  void NextKillFlash();
  void TogglePauseUnfocused();
  void ToggleFullscreen();
  void NextWindowSize();
  void AskReset();
  void CancelReset();
  // Deletes every stored value and starts the main menu afresh.
  void ResetProgress();

 private:
  void ShowAll();
  static void Show(engine::Ref<engine::Text>& label, const std::string& text);
};

}  // namespace game
