// GameOptions: the player's options, kept in the settings store — input
// mode, camera shake, kill flash, pausing in the background, fullscreen and
// window size — read where they take effect and applied to the window at
// start, when the stored key bindings (GameBindings) load too.
#pragma once

#include <array>

#include "engine/render/Window.h"

namespace game {

enum class FlashReduction { Full = 0, Soft = 1, Off = 2 };

class GameOptions {
 public:
  // The window sizes the options offer, smallest first.
  static constexpr std::array<engine::WindowSize, 4> kWindowSizes{
      {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

  // Every camera shake is scaled by this (0..1).
  static float ShakeScale();
  static int ShakePercent();
  static void SetShakePercent(int percent);

  static FlashReduction KillFlash();
  static void SetKillFlash(FlashReduction reduction);

  static bool PauseWhenUnfocused();
  static void SetPauseWhenUnfocused(bool on);

  static bool Fullscreen();
  static void SetFullscreen(bool on);
  static engine::WindowSize WindowSize();
  static void SetWindowSize(engine::WindowSize size);

  // The input mode stored, or the platform's when none is.
  static bool InputForPC(bool platformDefault);
  // Stores and applies it: SavesManager::InputForPC and the mouse as a touch;
  // a level's screen lays itself out again.
  static void SetInputForPC(bool pc);

  // At application start: the stored options take effect, except what the
  // command line chose (--pc / --touch, --windowed / --fullscreen).
  static void ApplyStored();
};

}  // namespace game
