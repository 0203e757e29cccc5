// HoldAnimation: the body animation state a character plays while holding a
// weapon of a type. Each character ("player", "enemy") has its own firearm
// states ("player_pistolHold"); both kinds share the melee ones.
#pragma once

#include <string>
#include <string_view>

#include "game/Weapon/WeaponType.h"

namespace game {

inline std::string HoldAnimation(std::string_view character, WeaponType type) {
  switch (type) {
    case WeaponType::pistol:
      return std::string(character) + "_pistolHold";
    case WeaponType::rifle:
      return std::string(character) + "_rifleHold";
    case WeaponType::melee:
      return "meleeHold";
    case WeaponType::meleeSmall:
      return "meleeSmallHold";
  }
  return {};
}

}  // namespace game
