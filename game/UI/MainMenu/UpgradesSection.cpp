/*
 * Runs a shop section as a list with one current item, which the button handlers look up through
 * currentItem(). TakeCatalogue fills the list with a copy of the shipped items, OnStart places the
 * pictures, and the buttons then enter through ChangeItem, SelectItem and UpgradeButton. Browsing
 * moves currentIndex and the pictures and saves nothing, while selecting and buying also change
 * SavesManager's shared state and save. Level 0 means not bought, and upgrades[level + 1] holds
 * the price of the next step.
 */
#include "game/UI/MainMenu/UpgradesSection.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Registration.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Integrations/Analitics.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/MainMenu/ShopCatalog.h"

namespace game {

void UpgradesSection::Describe(engine::Fields& f) {
  f("upgradeItems", upgradeItems);
  f("upperPosition", upperPosition);
  f("lowerPosition", lowerPosition);
  f("activePosition", activePosition);
  f("movementSpeed", movementSpeed);
  f("nameText", nameText);
  f("descriptionText", descriptionText);
  f("priceText", priceText);
  f("actionText", actionText);
  f("upgradeInfoGroup", upgradeInfoGroup);
  f("oldValueText", oldValueText);
  f("newValueText", newValueText);
  f("failSound", failSound);
  f("successSound", successSound);
  f("currentIndex", currentIndex);
  f("catalogue", catalogue);
  f("itemPictures", itemPictures);
}

void UpgradesSection::TakeCatalogue() {
  // A list that already has items is left alone, so a repeated call cannot wipe loaded levels.
  if (catalogue.empty() || !upgradeItems.empty()) return;
  const UpgradeSaves& shop = ShopCatalog::Default();
  if (catalogue == "armoryUpgradeItems") upgradeItems = shop.armoryUpgradeItems;
  else if (catalogue == "percsUpgradeItems") upgradeItems = shop.percsUpgradeItems;
  else if (catalogue == "bulletsUpgradeItems") upgradeItems = shop.bulletsUpgradeItems;
  else
    engine::Scene::ReportError(gameObject().name() + ", " + "UpgradesSection: unknown catalogue '" + catalogue + "'");
  // The items are copies, so setting pictures here leaves the shared catalogue unchanged. Items
  // beyond the picture list keep the reference they came with.
  for (size_t i = 0; i < upgradeItems.size() && i < itemPictures.size(); ++i)
    upgradeItems[i].itemSprite = itemPictures[i];
}

void UpgradesSection::KeepInRange() {
  // Level 1 is "bought" even for an item with a single entry (starting
  // without a weapon); the lookups read such an item's last entry.
  for (UpgradesItem& item : upgradeItems)
    item.level = std::clamp(item.level, 0, std::max(static_cast<int>(item.upgrades.size()) - 1, 1));
  // The inner max matters for an empty list: an upper bound of -1 would be below the lower one,
  // which std::clamp does not allow.
  currentIndex = std::clamp(currentIndex, 0, std::max(static_cast<int>(upgradeItems.size()) - 1, 0));
}

UpgradesItem* UpgradesSection::currentItem() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(upgradeItems.size())) return nullptr;
  return &upgradeItems[static_cast<size_t>(currentIndex)];
}

void UpgradesSection::OnStart() {
  // Runs first because it brings currentIndex into range, and the loop compares against it. With
  // index 2 of 5, items 0 and 1 go to the upper position, 2 to the active one, 3 and 4 to the
  // lower.
  ChangeItem(0);
  for (size_t i = 0; i < upgradeItems.size(); ++i) {
    const int index = static_cast<int>(i);
    MovePicture(upgradeItems[i], index < currentIndex   ? upperPosition
                                 : index > currentIndex ? lowerPosition
                                                        : activePosition);
  }
}

// Steps by -1 or 1 without wrapping at the ends; any other modifier only refreshes the panel. The
// item left behind moves to the side OnStart would give it, so pictures stay ordered around the
// current one.
void UpgradesSection::ChangeItem(int modifier) {
  KeepInRange();
  UpgradesItem* item = currentItem();
  if (!item) return;
  const int count = static_cast<int>(upgradeItems.size());
  if (modifier == -1) {
    if (currentIndex == 0) return;
    MovePicture(*item, lowerPosition);
    currentIndex -= 1;
  } else if (modifier == 1) {
    if (currentIndex + 1 == count) return;
    MovePicture(*item, upperPosition);
    currentIndex += 1;
  } else {
    UpdateInfo();
    return;
  }
  // Looked up again, since `item` still points to the item just left.
  MovePicture(*currentItem(), activePosition);
  UpdateInfo();
}

void UpgradesSection::UpdateInfo() {
  ShowNameAndDescription();
  UpgradesItem* item = currentItem();
  if (!item) return;
  const int levels = static_cast<int>(item->upgrades.size());
  // With three entries, level 0 shows BUY at upgrades[1].price, level 1 shows UPGRADE with stats 1
  // and 2, and level 2 shows MAX.
  if (item->level == 0 && levels > 1) {
    SetLabel(actionText, "BUY");
    SetLabel(priceText, "Price " + std::to_string(item->upgrades[1].price) + "$");
    ShowUpgradeInfo(false);
  } else if (item->level + 1 >= levels || currentIndex == 0) {
    // The last level, or item 0 (starting without a weapon), which is never
    // offered for upgrade.
    ShowMax();
  } else {
    ShowNextUpgrade(*item);
  }
}

void UpgradesSection::ShowMax() {
  SetLabel(actionText, "MAX");
  SetLabel(priceText, "");
  ShowUpgradeInfo(false);
}

// Needs a level of at least 0 with another entry after it; UpdateInfo sends items without a next
// entry to ShowMax.
void UpgradesSection::ShowNextUpgrade(const UpgradesItem& item) {
  const auto& now = item.upgrades[static_cast<size_t>(item.level)];
  const auto& next = item.upgrades[static_cast<size_t>(item.level + 1)];
  SetLabel(actionText, "UPGRADE");
  SetLabel(priceText, "Price " + std::to_string(next.price) + "$");
  ShowUpgradeInfo(true);
  SetLabel(oldValueText, StatText(now.stat));
  SetLabel(newValueText, StatText(next.stat));
}

void UpgradesSection::SelectItem() {
  UpgradesItem* item = currentItem();
  if (!item || item->level == 0) {
    PlayFail();
    return;
  }
  SavesManager::UpgradeSaves.startWeapon = currentIndex;
  SavesManager::Save();
  PlaySuccess();
}

void UpgradesSection::UpgradeButton() {
  UpgradesItem* item = currentItem();
  const int levels = item ? static_cast<int>(item->upgrades.size()) : 0;
  // The level checks come before the price lookup, so short-circuiting keeps the index inside the
  // list. `levels` is signed, so an item without upgrades compares against -1 and is refused.
  if (!item || !UpgradeOffered() || item->level < 0 || item->level >= levels - 1 ||
      SavesManager::Money() < item->upgrades[static_cast<size_t>(item->level + 1)].price) {
    PlayFail();
    return;
  }
  // Taken before the level rises, as the same expression would then name the following step. With
  // prices 0, 100 and 250, an item at level 1 costs 250.
  const int price = item->upgrades[static_cast<size_t>(item->level + 1)].price;
  item->level += 1;
  Pay(price);
  // Saving waits until both the level and the balance have changed, so no half-finished purchase
  // is stored.
  SavesManager::Save();
  PlaySuccess();
  UpdateInfo();
  Analitics::OnUpgrade(item->name, item->level);
}

bool UpgradesSection::UpgradeOffered() {
  const UpgradesItem* item = currentItem();
  // Item 0 can go from level 0 to 1 but no further; for later items the last level is caught in
  // UpgradeButton.
  return currentIndex >= 1 || (item && item->level == 0);
}

void UpgradesSection::ShowNameAndDescription() {
  UpgradesItem* item = currentItem();
  SetLabel(nameText, item ? item->name : "");
  SetLabel(descriptionText, item ? item->description : "");
}

void UpgradesSection::ShowUpgradeInfo(bool shown) {
  if (engine::CanvasGroup* group = upgradeInfoGroup.Get()) group->SetAlpha(shown ? 1.0f : 0.0f);
}

void UpgradesSection::MovePicture(UpgradesItem& item, engine::Vec3 to) {
  engine::GameObject* picture = item.itemSprite.Get();
  if (!picture) return;
  engine::Tweens::LocalMove(picture->transform(), to, movementSpeed).SetEase(engine::Ease::OutExpo);
}

void UpgradesSection::PlaySuccess() {
  if (engine::AudioSource* sound = successSound.Get()) sound->Play();
}

void UpgradesSection::PlayFail() {
  if (engine::AudioSource* sound = failSound.Get()) sound->Play();
}

// Clamping before negating also avoids overflow, since the lowest int has no positive counterpart.
void UpgradesSection::Pay(int price) {
  // A negative price in the data would pay the player; it costs nothing instead.
  SavesManager::SetMoney(engine::SaturatingAdd(SavesManager::Money(), -std::max(price, 0)));
}

void UpgradesSection::SetLabel(engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

std::string UpgradesSection::StatText(float stat) {
  // Stream formatting drops trailing zeros: 3 shows as "3" and 12.5 as "12.5", where
  // std::to_string would give "3.000000".
  std::ostringstream out;
  out << stat;
  return out.str();
}

namespace {
// Buttons are wired to these operation names, so renaming one breaks its button. The methods are
// virtual, so a call through these pointers on a derived section runs its override.
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<UpgradesSection>("UpgradesSection", [](engine::Operations<UpgradesSection>& ops) {
    ops("ChangeItem", &UpgradesSection::ChangeItem);
    ops("SelectItem", &UpgradesSection::SelectItem);
    ops("UpgradeButton", &UpgradesSection::UpgradeButton);
  });
});
}  // namespace

}  // namespace game
