// ShopCatalog: the shop's items as the game ships them (assets/data/Shop.json,
// an upgrade record with every item at its starting level). The main menu's
// shop sections take their items from it, and a level started before any
// record was written (a first run straight into a level, a test) builds
// its record from it.
#pragma once

#include <string>

#include "game/UI/MainMenu/UpgradeSaves.h"

namespace game {

class ShopCatalog {
 public:
  static constexpr const char* kAsset = "data/Shop.json";
  // The catalogue; an empty record (with lists) when the file is broken,
  // after reporting why.
  static const UpgradeSaves& Default();
};

}  // namespace game
