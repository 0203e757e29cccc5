/*
 * Walks the text once from left to right, copying characters and putting in a name wherever a
 * placeholder starts; names already put in are not searched again.
 */
#include "game/UI/KeyNames.h"

#include <array>
#include <utility>

namespace game::KeyNames {

std::string Fill(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kNames{
      {{"{walk}", kWalk}, {"{aim}", kAim}, {"{take}", kTake}, {"{switchAim}", kSwitchAim}}};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool named = false;
    for (const auto& [placeholder, name] : kNames) {
      // Near the end substr returns fewer characters, so a placeholder cut short there does not
      // match and is copied as it is.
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
