/*
 * Turns a level into a list entry, giving nullptr only when the item has no upgrades.
 */
#include "game/UI/MainMenu/UpgradesItem.h"

#include <algorithm>

namespace game {

const ItemUpgrade* UpgradesItem::UpgradeAt(int index) const {
  if (upgrades.empty()) return nullptr;
  size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(upgrades.size()) - 1));
  return &upgrades[i];
}

}  // namespace game
