// SaveKeys: the names the game's saved values go under in the settings store.
// Saves written by earlier runs use these names, so they never change.
#pragma once

#include <string>
#include <string_view>

namespace game::SaveKeys {

inline constexpr std::string_view kLoadedLevel = "LoadedLevel";    // number of the level being played, -1 in the menu
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";  // the furthest level unlocked
inline constexpr std::string_view kMoney = "Money";
inline constexpr std::string_view kUpgrades = "Upgrades";  // the upgrade record as JSON text
inline constexpr std::string_view kTutorial = "Tutorial";  // 1 once the controls were chosen
inline constexpr std::string_view kControls = "Controls";  // the control scheme chosen

// Options of the options panel.
inline constexpr std::string_view kInputForPC = "InputForPC";          // 1 keyboard and mouse, 0 on-screen sticks
inline constexpr std::string_view kShakeIntensity = "ShakeIntensity";  // camera shake in percent, 0..100
inline constexpr std::string_view kFlashReduction = "FlashReduction";  // kill flash: 0 full, 1 soft, 2 off
inline constexpr std::string_view kPauseUnfocused =
    "PauseUnfocused";                                            // 1: time stops while the window is in the background
inline constexpr std::string_view kFullscreen = "Fullscreen";    // 1: fullscreen desktop window
inline constexpr std::string_view kWindowWidth = "WindowWidth";  // the window's size when not fullscreen
inline constexpr std::string_view kWindowHeight = "WindowHeight";

// The high score of the scene with this name.
inline std::string Score(std::string_view sceneName) { return std::string(sceneName) + "Score"; }

}  // namespace game::SaveKeys
