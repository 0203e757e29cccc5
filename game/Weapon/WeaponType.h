// The kinds of weapon: two firearms and two melee sizes.
#pragma once

#include <array>
#include <span>

namespace game {

enum class WeaponType { pistol = 0, rifle = 1, melee = 2, meleeSmall = 3 };

inline std::span<const char* const> EnumNames(WeaponType) {
  static constexpr std::array<const char*, 4> names = {"pistol", "rifle", "melee", "meleeSmall"};
  return names;
}

inline bool IsMelee(WeaponType t) { return t == WeaponType::melee || t == WeaponType::meleeSmall; }
inline bool IsFirearm(WeaponType t) { return t == WeaponType::pistol || t == WeaponType::rifle; }

}  // namespace game
