// KeyNames: how texts name the keys and the mouse of the player's actions
// on PC. Every text that names a key takes it from here, so that the texts
// follow the keys in use.
#pragma once

#include <string>
#include <string_view>

namespace game::KeyNames {

inline constexpr std::string_view kWalk = "WASD or arrows";
inline constexpr std::string_view kAim = "the mouse";
inline constexpr std::string_view kTake = "F";
inline constexpr std::string_view kSwitchAim = "Q";

// `text` with each "{walk}", "{aim}", "{take}" and "{switchAim}" replaced by
// the name of its keys; other braces stay as they are.
std::string Fill(std::string_view text);

}  // namespace game::KeyNames
