/*
 * Sells bullets on top of the shared shop section by treating an item's level as a lock: 0 is
 * locked, 1 is unlocked. That level decides what UpdateInfo shows and whether UpgradeButton
 * unlocks the kind or buys a pack. Items, prices and counts are parallel lists read at
 * currentIndex, so KeepInRange has to give each item a count before one is indexed.
 */
#include "game/UI/MainMenu/BulletSection.h"

#include <algorithm>

#include "engine/core/Registration.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/TypeRegistry.h"
#include "game/Integrations/Analitics.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/MainMenu/ShopCatalog.h"

namespace game {

void BulletSection::TakeCatalogue() {
  // Worked out before the base call, because afterwards upgradeItems may no longer show that the
  // section started out empty.
  const bool fresh = !catalogue.empty() && upgradeItems.empty();
  UpgradesSection::TakeCatalogue();
  if (fresh && bulletsCount.empty()) bulletsCount = ShopCatalog::Default().bulletsCount;
  KeepInRange();
}

void BulletSection::KeepInRange() {
  UpgradesSection::KeepInRange();
  for (UpgradesItem& item : upgradeItems) item.level = std::clamp(item.level, 0, 1);
  // The list only grows: 3 counts for 5 items gain two zeros, while counts beyond the items are
  // kept.
  bulletsCount.resize(std::max(bulletsCount.size(), upgradeItems.size()), 0);
  for (int& count : bulletsCount) count = std::max(count, 0);
}

int BulletSection::PackPrice() const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(priceList.size())) return -1;
  return priceList[static_cast<size_t>(currentIndex)];
}

void BulletSection::UpdateInfo() {
  ShowNameAndDescription();
  UpgradesItem* item = currentItem();
  if (!item) return;
  if (item->level == 1) {
    const int pack = PackPrice();
    SetLabel(actionText, pack < 0 ? "" : std::to_string(pack) + "$");
    SetLabel(priceText, "Buy 10 bullets");
    SetLabel(countText, "You have " + std::to_string(bulletsCount[static_cast<size_t>(currentIndex)]));
  } else {
    SetLabel(actionText, "BUY");
    SetLabel(priceText, item->upgrades.empty() ? "" : "Price " + std::to_string(item->upgrades[0].price) + "$");
    SetLabel(countText, "");
  }
}

void BulletSection::UpgradeButton() {
  KeepInRange();
  UpgradesItem* item = currentItem();
  if (!item) return;
  if (item->level == 1) BuyPack();
  else Unlock(*item);
  // Save copies this section's items and counts into the record, so it has to come after the
  // purchase.
  SavesManager::Save();
  UpdateInfo();
}

void BulletSection::BuyPack() {
  const int price = PackPrice();
  // A price of -1 means the kind has none; without the first test it would pass as affordable.
  if (price < 0 || SavesManager::Money() < price) {
    PlayFail();
    return;
  }
  PlaySuccess();
  int& count = bulletsCount[static_cast<size_t>(currentIndex)];
  count = engine::SaturatingAdd(count, kPackSize);
  Pay(price);
}

void BulletSection::Unlock(UpgradesItem& item) {
  // The empty test comes first because the price is read from entry 0.
  if (item.upgrades.empty() || SavesManager::Money() < item.upgrades[0].price) {
    PlayFail();
    return;
  }
  PlaySuccess();
  item.level = 1;
  Pay(item.upgrades[0].price);
  Analitics::OnUpgrade(item.name, 1);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<BulletSection>("BulletSection");
  engine::TypeRegistry::SetBase("BulletSection", "UpgradesSection");
});
}  // namespace

}  // namespace game
