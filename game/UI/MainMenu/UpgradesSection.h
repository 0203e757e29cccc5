// UpgradesSection: one section of the main menu's shop (the armory; the
// perk and bullet sections derive from it). The save manager loads levels,
// switches and the selection into `upgradeItems` and `currentIndex`.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "game/UI/MainMenu/UpgradesItem.h"

namespace game {

class UpgradesSection : public engine::Component {
 public:
  std::vector<UpgradesItem> upgradeItems;
  int currentIndex = 0;

  void Describe(engine::Fields& f) override {
    f("upgradeItems", upgradeItems);
    f("currentIndex", currentIndex);
  }
};

}  // namespace game
