// A shop item: its picture and texts, whether a perk is switched on, its
// current level and the price and stat of every level.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/UI/MainMenu/ItemUpgrade.h"

namespace game {

struct UpgradesItem {
  engine::Ref<engine::GameObject> itemSprite;
  std::string name;
  std::string description;
  bool isEnabled = false;
  int level = 0;
  std::vector<ItemUpgrade> upgrades;

  void Describe(engine::Fields& f) {
    f("itemSprite", itemSprite);
    f("name", name);
    f("description", description);
    f("isEnabled", isEnabled);
    f("level", level);
    f("upgrades", upgrades);
  }

  // The upgrade at `level`, kept inside the list: a stored level past the
  // last entry reads the last one, a negative one the first.
  const ItemUpgrade* UpgradeAt(int index) const;
};

}  // namespace game
