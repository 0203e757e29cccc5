// Binding: one thing the player can press for an action — a key (the pad's
// buttons read as keys too), a mouse button, or one direction of a pad axis.
// Written as a short name: "F", "GamepadA", "MouseLeft", "PadLeftX+",
// "PadRightTrigger".
#pragma once

#include <optional>
#include <string>

#include "engine/input/Key.h"

namespace engine {

struct Binding {
  enum class Kind { Key, Mouse, PadAxis };
  Kind kind = Kind::Key;
  Key key = Key::None;
  int index = 0;  // mouse button 0..2, pad axis 0..5 (sticks LX LY RX RY, triggers L R)
  int sign = 1;   // the pad axis' direction that counts

  static Binding OfKey(Key k) { return {Kind::Key, k, 0, 1}; }
  static Binding OfMouse(int button) { return {Kind::Mouse, Key::None, button, 1}; }
  static Binding OfPadAxis(int axis, int sign) { return {Kind::PadAxis, Key::None, axis, sign < 0 ? -1 : 1}; }

  // On the pad (its buttons or axes), as opposed to keyboard and mouse.
  bool OnPad() const;
  bool operator==(const Binding&) const = default;
};

// The stored name, and back (nullopt for a name no binding has).
std::string BindingName(const Binding& binding);
std::optional<Binding> BindingFromName(const std::string& name);
// What the player reads: "F", "Esc", "Mouse left", "Pad A", "Left stick right".
std::string BindingLabel(const Binding& binding);

}  // namespace engine
