#include "game/UI/KeyNames.h"

#include <array>
#include <utility>

#include "engine/input/Bindings.h"
#include "game/Other/GameBindings.h"

namespace game::KeyNames {

using engine::Bindings;

std::string Walk() {
  std::string up = Bindings::Describe(Bindings::kWalkUp), left = Bindings::Describe(Bindings::kWalkLeft);
  std::string down = Bindings::Describe(Bindings::kWalkDown), right = Bindings::Describe(Bindings::kWalkRight);
  if (up == "W" && left == "A" && down == "S" && right == "D") return "WASD or arrows";
  return up + left + down + right;
}

std::string Take() { return Bindings::Describe(GameBindings::kTake); }
std::string SwitchAim() { return Bindings::Describe(GameBindings::kAimMode); }

std::string Fill(std::string_view text) {
  const std::array<std::pair<std::string_view, std::string>, 4> names{
      {{"{walk}", Walk()}, {"{aim}", std::string(kAim)}, {"{take}", Take()}, {"{switchAim}", SwitchAim()}}};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool named = false;
    for (const auto& [placeholder, name] : names) {
      if (text.substr(i, placeholder.size()) != placeholder) continue;
      out += name;
      i += placeholder.size();
      named = true;
      break;
    }
    if (!named) out += text[i++];
  }
  return out;
}

}  // namespace game::KeyNames
