/*
 * Translates between Key values and their names through one table whose positions are the numeric
 * values of Key. KeyName indexes the table directly, while KeyFromName searches it and turns the
 * position found back into a Key, so the two undo each other for the named keys except None.
 * Bindings are written and read with these names, which makes the spellings a storage format as
 * well as text that BindingLabel can show to the player. Neither function keeps state, and the
 * table is constexpr, so both work during static initialisation too.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {
// The order has to follow Key exactly, because only the position links a name to its key: F stands
// at position 6 and GamepadA at 62. Too many names do not compile, but too few do, and the rest of
// the array is then null pointers, which the comparison in KeyFromName must not meet. A new key
// therefore needs its name at the matching place, and one added after GamepadA also needs a label
// in kPadKeyLabels.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kNames = {"None",
                                                                             "A",
                                                                             "B",
                                                                             "C",
                                                                             "D",
                                                                             "E",
                                                                             "F",
                                                                             "G",
                                                                             "H",
                                                                             "I",
                                                                             "J",
                                                                             "K",
                                                                             "L",
                                                                             "M",
                                                                             "N",
                                                                             "O",
                                                                             "P",
                                                                             "Q",
                                                                             "R",
                                                                             "S",
                                                                             "T",
                                                                             "U",
                                                                             "V",
                                                                             "W",
                                                                             "X",
                                                                             "Y",
                                                                             "Z",
                                                                             "0",
                                                                             "1",
                                                                             "2",
                                                                             "3",
                                                                             "4",
                                                                             "5",
                                                                             "6",
                                                                             "7",
                                                                             "8",
                                                                             "9",
                                                                             "Space",
                                                                             "Enter",
                                                                             "Escape",
                                                                             "Tab",
                                                                             "Backspace",
                                                                             "LeftShift",
                                                                             "RightShift",
                                                                             "LeftCtrl",
                                                                             "RightCtrl",
                                                                             "Left",
                                                                             "Right",
                                                                             "Up",
                                                                             "Down",
                                                                             "F1",
                                                                             "F2",
                                                                             "F3",
                                                                             "F4",
                                                                             "F5",
                                                                             "F6",
                                                                             "F7",
                                                                             "F8",
                                                                             "F9",
                                                                             "F10",
                                                                             "F11",
                                                                             "F12",
                                                                             "GamepadA",
                                                                             "GamepadB",
                                                                             "GamepadUp",
                                                                             "GamepadDown",
                                                                             "GamepadLeft",
                                                                             "GamepadRight",
                                                                             "GamepadRightShoulder",
                                                                             "GamepadLeftShoulder",
                                                                             "GamepadX",
                                                                             "GamepadY",
                                                                             "GamepadStart",
                                                                             "GamepadBack"};
}  // namespace

// The whole name has to match, case included: "F1" is not taken for F, and "f" or "Esc" gives
// nullopt. A digit is the key of that name and not a position, so "1" is found at position 28.
// Names must stay unique, since the first match wins and a later twin could not be read back. They
// must also hold no comma, because Bindings splits its lists there.
std::optional<Key> KeyFromName(const std::string& name) {
  // Starts at 1 so that "None" names no key: stored text with that word is an error in
  // Bindings::Parse instead of a binding to Key::None.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<Key>(i);
  return std::nullopt;
}

std::string KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  // Key::Count and anything beyond it fall outside the table and give "None", the same text as
  // Key::None. A negative value would become a huge size_t in the cast above, so one comparison
  // covers both ends.
  return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace engine
