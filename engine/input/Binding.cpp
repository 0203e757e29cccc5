/*
 * Turns a Binding into its stored name or its player-facing label, and a stored name back into a
 * Binding. Keys are delegated to KeyName and KeyFromName, while mouse buttons and pad axes come
 * from the tables here, searched by index and sign or by name. What has no entry becomes "None" on
 * the way out, and "None" is not accepted on the way back in.
 */
#include "engine/input/Binding.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<const char*, 3> kMouseNames = {"MouseLeft", "MouseRight", "MouseMiddle"};
constexpr std::array<const char*, 3> kMouseLabels = {"Mouse left", "Mouse right", "Mouse middle"};

struct PadAxisName {
  int axis, sign;
  const char* name;
  const char* label;
};
// The triggers have a row for sign 1 only, so FindAxis gives null for axis 4 with sign -1 and
// BindingName answers "None"; Bindings::PressedNow uses that to skip directions that do not exist.
constexpr std::array<PadAxisName, 10> kPadAxes = {{
    {0, -1, "PadLeftX-", "Left stick left"},
    {0, 1, "PadLeftX+", "Left stick right"},
    {1, 1, "PadLeftY+", "Left stick up"},
    {1, -1, "PadLeftY-", "Left stick down"},
    {2, -1, "PadRightX-", "Right stick left"},
    {2, 1, "PadRightX+", "Right stick right"},
    {3, 1, "PadRightY+", "Right stick up"},
    {3, -1, "PadRightY-", "Right stick down"},
    {4, 1, "PadLeftTrigger", "Left trigger"},
    {5, 1, "PadRightTrigger", "Right trigger"},
}};

const PadAxisName* FindAxis(const Binding& b) {
  for (const PadAxisName& a : kPadAxes)
    if (a.axis == b.index && a.sign == b.sign) return &a;
  return nullptr;
}

// Holds only while the pad's keys are the last block of Key, running from GamepadA up to Count.
bool IsPadKey(Key k) { return k >= Key::GamepadA && k < Key::Count; }

// From GamepadA on, in the order of Key.
constexpr std::array<const char*, 12> kPadKeyLabels = {
    "Pad A",          "Pad B",           "Pad d-pad up",       "Pad d-pad down",
    "Pad d-pad left", "Pad d-pad right", "Pad right shoulder", "Pad left shoulder",
    "Pad X",          "Pad Y",           "Pad Start",          "Pad Back"};
static_assert(kPadKeyLabels.size() == static_cast<size_t>(Key::Count) - static_cast<size_t>(Key::GamepadA));
}  // namespace

bool Binding::OnPad() const { return kind == Kind::PadAxis || (kind == Kind::Key && IsPadKey(key)); }

std::string BindingName(const Binding& b) {
  switch (b.kind) {
    case Binding::Kind::Key:
      return KeyName(b.key);
    case Binding::Kind::Mouse:
      return b.index >= 0 && b.index < 3 ? kMouseNames[static_cast<size_t>(b.index)] : "None";
    case Binding::Kind::PadAxis:
      if (const PadAxisName* a = FindAxis(b)) return a->name;
      return "None";
  }
  return "None";
}

std::optional<Binding> BindingFromName(const std::string& name) {
  if (auto key = KeyFromName(name)) return Binding::OfKey(*key);
  for (size_t i = 0; i < kMouseNames.size(); ++i)
    if (name == kMouseNames[i]) return Binding::OfMouse(static_cast<int>(i));
  for (const PadAxisName& a : kPadAxes)
    if (name == a.name) return Binding::OfPadAxis(a.axis, a.sign);
  return std::nullopt;
}

std::string BindingLabel(const Binding& b) {
  switch (b.kind) {
    case Binding::Kind::Key: {
      if (b.key == Key::Escape) return "Esc";
      // IsPadKey keeps the difference inside the label table: GamepadA gives 0 and so "Pad A", the
      // key after it gives 1 and so "Pad B".
      if (IsPadKey(b.key)) return kPadKeyLabels[static_cast<size_t>(b.key) - static_cast<size_t>(Key::GamepadA)];
      return KeyName(b.key);
    }
    case Binding::Kind::Mouse:
      return b.index >= 0 && b.index < 3 ? kMouseLabels[static_cast<size_t>(b.index)] : "None";
    case Binding::Kind::PadAxis:
      if (const PadAxisName* a = FindAxis(b)) return a->label;
      return "None";
  }
  return "None";
}

}  // namespace engine
