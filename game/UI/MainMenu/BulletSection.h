// BulletSection: the shop's special-bullet section. A kind is unlocked once
// (at `upgrades[0].price`) and then bought in packs of 10 rounds at its
// `priceList` price; `bulletsCount` is the stock the levels spend.
//
// Wiring: as the armory, without a
// select button (the start weapon is the armory's to choose).
#pragma once

#include <vector>

#include "game/UI/MainMenu/UpgradesSection.h"

namespace game {

class BulletSection : public UpgradesSection {
 public:
  static constexpr int kPackSize = 10;

  engine::Ref<engine::Text> countText;
  std::vector<int> priceList;
  std::vector<int> bulletsCount;

  void Describe(engine::Fields& f) override {
    UpgradesSection::Describe(f);
    f("countText", countText);
    f("priceList", priceList);
    f("bulletsCount", bulletsCount, engine::Range{0, 10000});
  }

  void SelectItem() override {}
  void UpgradeButton() override;
  void TakeCatalogue() override;
  // Also gives every kind its count (none below 0) and keeps levels at 0 or 1.
  void KeepInRange() override;

 protected:
  void UpdateInfo() override;

 private:
  void BuyPack();
  void Unlock(UpgradesItem& item);
  // The pack price of the current kind; -1 when the list has none for it.
  int PackPrice() const;
};

}  // namespace game
