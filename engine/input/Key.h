// Keys the game can ask about, independent of the window library.
#pragma once

#include <optional>
#include <string>

namespace engine {

enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  GamepadA,   // the pad's A button (it also reads as F, the take key)
  GamepadB,   // the pad's B button: back in menus
  GamepadUp,  // the pad's d-pad
  GamepadDown,
  GamepadLeft,
  GamepadRight,
  GamepadRightShoulder,
  GamepadLeftShoulder,
  GamepadX,
  GamepadY,
  GamepadStart,
  GamepadBack,
  Count
};

// "F", "Space", "Escape", "Left", "7", "F11" …; nullopt for unknown names.
std::optional<Key> KeyFromName(const std::string& name);
std::string KeyName(Key key);

}  // namespace engine
