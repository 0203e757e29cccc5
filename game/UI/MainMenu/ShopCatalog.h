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
  // A stored stat of perk n held within the range the catalogue gives that
  // perk's levels, so that a damaged record cannot give a perk absurd
  // values (3e38 hit points). The range reaches from 0 (or the lowest stat,
  // if below) to ten times the highest stat: a record saved from a retuned
  // shop stays as it is. NaN takes the perk's base stat. Perks the catalogue
  // lacks keep any finite stat; a non-finite one gives 0.
  static float ClampPerkStat(int n, float stat);
};

}  // namespace game
