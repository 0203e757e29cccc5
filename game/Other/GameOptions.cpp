/*
 * Keeps the player's options in the settings store, with no copy here: getters read it on every
 * call and supply a default when a value is missing. The setters for window and input options also
 * apply the change at once. ApplyStored brings the stored values into effect together, giving way
 * to the input mode and fullscreen choice given at launch.
 */
#include "game/Other/GameOptions.h"

#include <algorithm>

#include "engine/app/CommandLine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "game/Other/GameBindings.h"
#include "game/Other/SaveKeys.h"
#include "game/UI/InGameCanvas.h"
#include "game/UI/MainMenu/SavesManager.h"

namespace game {

namespace {
using engine::SettingsStore;
constexpr int kFullShake = 100;

int Stored(std::string_view key, int fallback) { return SettingsStore::Current().GetInt(key, fallback); }
void Store(std::string_view key, int value) { SettingsStore::Current().SetInt(key, value); }
}  // namespace

// Clamped on reading too, since the stored number may be out of range: 150 counts as 100 and -5 as
// 0. ShakeScale turns 40 into 0.4.
int GameOptions::ShakePercent() { return std::clamp(Stored(SaveKeys::kShakeIntensity, kFullShake), 0, kFullShake); }
float GameOptions::ShakeScale() { return static_cast<float>(ShakePercent()) / kFullShake; }
void GameOptions::SetShakePercent(int percent) { Store(SaveKeys::kShakeIntensity, std::clamp(percent, 0, kFullShake)); }

FlashReduction GameOptions::KillFlash() {
  // The clamp keeps the cast within 0 to 2; a stored 7 is read as 2.
  return static_cast<FlashReduction>(std::clamp(Stored(SaveKeys::kFlashReduction, 0), 0, 2));
}
void GameOptions::SetKillFlash(FlashReduction reduction) {
  Store(SaveKeys::kFlashReduction, static_cast<int>(reduction));
}

bool GameOptions::PauseWhenUnfocused() { return Stored(SaveKeys::kPauseUnfocused, 0) != 0; }
void GameOptions::SetPauseWhenUnfocused(bool on) {
  Store(SaveKeys::kPauseUnfocused, on ? 1 : 0);
  engine::Window::SetPauseWhenUnfocused(on);
}

bool GameOptions::Fullscreen() { return Stored(SaveKeys::kFullscreen, 0) != 0; }
void GameOptions::SetFullscreen(bool on) {
  Store(SaveKeys::kFullscreen, on ? 1 : 0);
  engine::Window::SetFullscreen(on);
}

engine::WindowSize GameOptions::WindowSize() {
  engine::WindowSize stored{Stored(SaveKeys::kWindowWidth, 0), Stored(SaveKeys::kWindowHeight, 0)};
  // Only the sizes offered count; anything else is the first.
  for (const engine::WindowSize& offered : kWindowSizes)
    if (offered == stored) return stored;
  return kWindowSizes.front();
}
void GameOptions::SetWindowSize(engine::WindowSize size) {
  Store(SaveKeys::kWindowWidth, size.width);
  Store(SaveKeys::kWindowHeight, size.height);
  // Reads the size back through WindowSize instead of using the argument, so a size that is not
  // offered gives the window the first one.
  engine::Window::SetSize(WindowSize());
}

// The platform's default counts only while the player has stored no choice.
bool GameOptions::InputForPC(bool platformDefault) {
  return Stored(SaveKeys::kInputForPC, platformDefault ? 1 : 0) != 0;
}

void GameOptions::SetInputForPC(bool pc) {
  Store(SaveKeys::kInputForPC, pc ? 1 : 0);
  SavesManager::InputForPC = pc;
  engine::Input::SetMouseAsTouch(!pc);
  // The canvas comes last, when the static and the mouse handling are already up to date; a scene
  // without one is simply skipped.
  if (InGameCanvas* canvas = InGameCanvas::Instance.Get()) canvas->ApplyInputMode();
}

void GameOptions::ApplyStored() {
  const engine::LaunchOptions& o = engine::LaunchOptions::Current();
  // An input mode given at launch wins, and the stored one is then not even read.
  if (o.inputMode == engine::InputMode::Default) {
    SavesManager::InputForPC = InputForPC(engine::Time::platform() == engine::RuntimePlatform::Desktop);
    // The mouse stands in for touch exactly when the input is not for PC.
    engine::Input::SetMouseAsTouch(!SavesManager::InputForPC);
  }
  engine::Window::SetPauseWhenUnfocused(PauseWhenUnfocused());
  GameBindings::LoadStored();
  engine::Window::SetSize(WindowSize());
  if (!o.fullscreenGiven) engine::Window::SetFullscreen(Fullscreen());
}

}  // namespace game
