// UpgradesSection: one section of the main menu's shop, a browsable list of
// items with an information panel and buttons. As it stands it is the
// armory: weapons to buy, upgrade (more rounds in the start weapon) and
// select as the start weapon. The perk and bullet sections derive from it.
// The save manager loads levels, switches and the selection into
// `upgradeItems` and `currentIndex`; every purchase or selection saves.
//
// Wiring: the previous and next
// buttons call `UpgradesSection.ChangeItem` with -1 and 1, the select
// button `UpgradesSection.SelectItem`, the buy button
// `UpgradesSection.UpgradeButton`. With `catalogue` set, the items are the
// shop's shipped list of that name, and `itemPictures[i]` is item i's picture.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/UpgradesItem.h"

namespace game {

class UpgradesSection : public engine::Component {
 public:
  std::vector<UpgradesItem> upgradeItems;
  engine::Vec3 upperPosition{};
  engine::Vec3 lowerPosition{};
  engine::Vec3 activePosition{};
  float movementSpeed = 0.5f;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> actionText;
  engine::Ref<engine::CanvasGroup> upgradeInfoGroup;
  engine::Ref<engine::Text> oldValueText;
  engine::Ref<engine::Text> newValueText;
  engine::Ref<engine::AudioSource> failSound;
  engine::Ref<engine::AudioSource> successSound;
  int currentIndex = 0;
  // The shop's shipped list the items come from ("armoryUpgradeItems",
  // "percsUpgradeItems" or "bulletsUpgradeItems"); empty: as written here.
  std::string catalogue;
  std::vector<engine::Ref<engine::GameObject>> itemPictures;

  void Describe(engine::Fields& f) override;

  void OnCreate() override { TakeCatalogue(); }
  void OnStart() override;
  virtual void ChangeItem(int modifier);
  virtual void SelectItem();
  virtual void UpgradeButton();

  // The item at `currentIndex`, or nullptr for a section without items.
  UpgradesItem* currentItem();
  // Fills an empty item list from the catalogue once (the save manager
  // calls it too, as it may be created first).
  virtual void TakeCatalogue();
  // Holds `currentIndex` inside the list and every level inside its item's
  // upgrades, after a stored record was loaded.
  virtual void KeepInRange();

 protected:
  virtual void UpdateInfo();
  // Whether the buy or upgrade button may raise the current item: the
  // armory never upgrades item 0 (starting without a weapon), whose panel
  // shows "MAX".
  virtual bool UpgradeOffered();
  void ShowNameAndDescription();
  void ShowUpgradeInfo(bool shown);
  // The panel of an item at its last level: "MAX", no price, no comparison.
  void ShowMax();
  // The panel of an item with a next level: "UPGRADE", its price, now → next.
  void ShowNextUpgrade(const UpgradesItem& item);
  void MovePicture(UpgradesItem& item, engine::Vec3 to);
  void PlaySuccess();
  void PlayFail();
  // Pays `price` from the balance (never below the ends of int).
  static void Pay(int price);
  static void SetLabel(engine::Ref<engine::Text>& label, const std::string& text);
  static std::string StatText(float stat);
};

}  // namespace game
