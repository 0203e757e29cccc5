// KeyNames: how texts name the keys and the mouse of the player's actions
// on PC. Every text that names a key takes it from here, and the names come
// from the bindings in use, so the texts follow a rebinding.
#pragma once

#include <string>
#include <string_view>

namespace game::KeyNames {

// "WASD or arrows" while walking keeps its default keys, else the four keys bound now.
std::string Walk();
inline constexpr std::string_view kAim = "the mouse";
std::string Take();
std::string SwitchAim();

// `text` with each "{walk}", "{aim}", "{take}" and "{switchAim}" replaced by
// the name of its keys; other braces stay as they are.
std::string Fill(std::string_view text);

}  // namespace game::KeyNames
