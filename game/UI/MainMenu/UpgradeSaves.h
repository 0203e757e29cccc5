// The upgrade record: what the player bought in the three shop sections,
// the chosen start weapon and the stock of special bullets. Stored as JSON
// text under the settings key "Upgrades".
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "game/UI/MainMenu/UpgradesItem.h"

namespace game {

struct UpgradeSaves {
  int startWeapon = 0;
  std::vector<UpgradesItem> armoryUpgradeItems;
  std::vector<UpgradesItem> percsUpgradeItems;
  std::vector<UpgradesItem> bulletsUpgradeItems;
  std::vector<int> bulletsCount;
  // The record's lists are "none" until a record was loaded or built; an
  // empty list read from text is still a list.
  bool hasLists = false;

  void Describe(engine::Fields& f) {
    f("startWeapon", startWeapon);
    f("armoryUpgradeItems", armoryUpgradeItems);
    f("percsUpgradeItems", percsUpgradeItems);
    f("bulletsUpgradeItems", bulletsUpgradeItems);
    f("bulletsCount", bulletsCount, engine::Range{0, 10000});
  }
};

}  // namespace game
