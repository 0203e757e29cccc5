/*
 * Carries the events of the options panel to GameOptions and shows the outcome on the labels. The
 * handlers that change an option compute the new value from the current one or from the slider,
 * set it, and then call ShowAll, which reads everything again. The labels therefore show what
 * GameOptions and SavesManager report, and the panel keeps no copy of an option that could drift
 * from them. The names registered at the end are how scene events reach the handlers, so they must
 * match the wiring in the scenes.
 */
#include "game/UI/OptionsMenu.h"

#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "game/Other/GameOptions.h"
#include "game/UI/MainMenu/SavesManager.h"

namespace game {

namespace {
// Full leaves the switch and shares the last return, so a value outside the enum reads "full" as
// well.
const char* FlashName(FlashReduction f) {
  switch (f) {
    case FlashReduction::Soft:
      return "soft";
    case FlashReduction::Off:
      return "off";
    case FlashReduction::Full:
      break;
  }
  return "full";
}
std::string OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

void OptionsMenu::Describe(engine::Fields& f) {
  f("shakeSlider", shakeSlider);
  f("shakeText", shakeText);
  f("inputModeText", inputModeText);
  f("killFlashText", killFlashText);
  f("pauseUnfocusedText", pauseUnfocusedText);
  f("fullscreenText", fullscreenText);
  f("windowSizeText", windowSizeText);
  f("dataFolderText", dataFolderText);
  f("resetConfirm", resetConfirm);
}

// The slider is set without notifying, so opening the panel does not run OnShakeChange. The
// confirmation is hidden here so that a panel closed with the question open does not come back
// with it.
void OptionsMenu::OnEnable() {
  if (engine::Slider* slider = shakeSlider.Get())
    slider->SetValueWithoutNotify(static_cast<float>(GameOptions::ShakePercent()));
  if (engine::GameObject* confirm = resetConfirm.Get()) confirm->SetActive(false);
  ShowAll();
}

void OptionsMenu::ShowAll() {
  Show(shakeText, "Screen shake " + std::to_string(GameOptions::ShakePercent()) + "%");
  Show(inputModeText, std::string("Controls: ") + (SavesManager::InputForPC ? "keyboard and mouse" : "touch sticks"));
  Show(killFlashText, std::string("Kill flash: ") + FlashName(GameOptions::KillFlash()));
  Show(pauseUnfocusedText, "Pause in background: " + OnOff(GameOptions::PauseWhenUnfocused()));
  Show(fullscreenText, "Fullscreen: " + OnOff(GameOptions::Fullscreen()));
  engine::WindowSize size = GameOptions::WindowSize();
  Show(windowSizeText, "Window " + std::to_string(size.width) + " x " + std::to_string(size.height));
  // This is the folder that holds the settings file, not the file itself.
  Show(dataFolderText, "Saves: " + engine::SettingsStore::Current().File().parent_path().string());
}

// A label that is not there is skipped, so a panel can do without some of them.
void OptionsMenu::Show(engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void OptionsMenu::OnShakeChange() {
  // Rounds to the nearest whole percent: 49.6 is stored as 50, where the cast alone would cut it
  // to 49.
  if (engine::Slider* slider = shakeSlider.Get())
    GameOptions::SetShakePercent(static_cast<int>(std::lround(slider->value)));
  ShowAll();
}

void OptionsMenu::ToggleInputMode() {
  // A level's screen lays itself out again at once; the next level starts in the new mode too.
  GameOptions::SetInputForPC(!SavesManager::InputForPC);
  ShowAll();
}

void OptionsMenu::NextKillFlash() {
  // Steps through the values as numbers and wraps: 0 to 1, 1 to 2, then (2 + 1) % 3 = 0. This
  // needs FlashReduction to run from 0 to 2 without gaps, and another value would need a new
  // divisor.
  GameOptions::SetKillFlash(static_cast<FlashReduction>((static_cast<int>(GameOptions::KillFlash()) + 1) % 3));
  ShowAll();
}

void OptionsMenu::TogglePauseUnfocused() {
  GameOptions::SetPauseWhenUnfocused(!GameOptions::PauseWhenUnfocused());
  ShowAll();
}

void OptionsMenu::ToggleFullscreen() {
  GameOptions::SetFullscreen(!GameOptions::Fullscreen());
  ShowAll();
}

void OptionsMenu::NextWindowSize() {
  engine::WindowSize now = GameOptions::WindowSize();
  // A current size that is not in the list leaves this at 0, so the first size comes next. From
  // the last entry the remainder also leads back to 0. The list must not be empty, because an
  // entry is read in either case.
  size_t next = 0;
  for (size_t i = 0; i < GameOptions::kWindowSizes.size(); ++i)
    if (GameOptions::kWindowSizes[i] == now) next = (i + 1) % GameOptions::kWindowSizes.size();
  GameOptions::SetWindowSize(GameOptions::kWindowSizes[next]);
  ShowAll();
}

// Only shows the question; nothing is deleted until ResetProgress runs.
void OptionsMenu::AskReset() {
  if (engine::GameObject* confirm = resetConfirm.Get()) confirm->SetActive(true);
}

void OptionsMenu::CancelReset() {
  if (engine::GameObject* confirm = resetConfirm.Get()) confirm->SetActive(false);
}

void OptionsMenu::ResetProgress() {
  engine::SettingsStore::Current().DeleteAll();
  // The options are gone with the rest: the defaults take effect again.
  GameOptions::ApplyStored();
  // Loaded last, so the menu comes up with the store emptied and the defaults already applied.
  engine::SceneManager::LoadScene("MainMenu");
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<OptionsMenu>("OptionsMenu", [](engine::Operations<OptionsMenu>& ops) {
    ops("OnShakeChange", &OptionsMenu::OnShakeChange);
    ops("ToggleInputMode", &OptionsMenu::ToggleInputMode);
    ops("NextKillFlash", &OptionsMenu::NextKillFlash);
    ops("TogglePauseUnfocused", &OptionsMenu::TogglePauseUnfocused);
    ops("ToggleFullscreen", &OptionsMenu::ToggleFullscreen);
    ops("NextWindowSize", &OptionsMenu::NextWindowSize);
    ops("AskReset", &OptionsMenu::AskReset);
    ops("CancelReset", &OptionsMenu::CancelReset);
    ops("ResetProgress", &OptionsMenu::ResetProgress);
  });
});
}  // namespace

}  // namespace game
