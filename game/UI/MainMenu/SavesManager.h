// SavesManager: the player's progress outside the level flow — the money
// balance, the upgrade record and the perk stat lookup. The component lives
// in the main menu; its statics serve every scene.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/BulletSection.h"
#include "game/UI/MainMenu/PercsSection.h"
#include "game/UI/MainMenu/UpgradeSaves.h"
#include "game/UI/MainMenu/UpgradesSection.h"

namespace game {

class SavesManager : public engine::Component {
 public:
  bool giveMoney = false;
  int money = 0;
  bool deleteSaves = false;
  bool inputForPC = false;
  std::vector<engine::Ref<engine::Text>> moneyTextObjects;
  engine::Ref<UpgradesSection> armorySection;
  engine::Ref<PercsSection> percsSection;
  engine::Ref<BulletSection> bulletSection;

  static inline engine::Ref<SavesManager> Instance;
  static inline game::UpgradeSaves UpgradeSaves;
  static inline bool InputForPC = false;

  void Describe(engine::Fields& f) override;

  static int Money();
  static void SetMoney(int value);
  static void LoadInfo();
  static void Save();
  static void SaveDuringGameplay();
  // The stat perk item n gives now: its level's stat when switched on,
  // else its base stat.
  static float PerkStat(int n);
  // The perk item itself, or nullptr when the record has no such item.
  static const UpgradesItem* Perk(int n);

  // Applies the command line's designer switches at application start:
  // --give-money N, --delete-saves, and --pc / --touch for InputForPC.
  static void ApplyDesignerSwitches();

  void OnCreate() override;
  void OnValidate() override;

 private:
  static void ShowMoney(int value);
  // Makes sure the in-memory record can be read by gameplay: a level
  // reached without a readable record uses the shop's catalogue.
  static void EnsureRecord();
  // Sections that sell the shop's catalogue fill their lists first, so that
  // a first run's record is built from them.
  void TakeSectionItems();
  void LoadArmory();
  void LoadPercs();
  void LoadBullets();
};

}  // namespace game
