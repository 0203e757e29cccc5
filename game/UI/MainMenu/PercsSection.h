// PercsSection: the shop's perk section. A perk is upgraded level by level
// (there is no buying step) and switched on or off for free; gameplay reads
// it through the save manager's perk stat lookup.
//
// Wiring: as the armory, with the
// switch button calling `PercsSection.SelectItem`; `selectButtonText` is
// its label.
#pragma once

#include "game/UI/MainMenu/UpgradesSection.h"

namespace game {

class PercsSection : public UpgradesSection {
 public:
  engine::Ref<engine::Text> selectButtonText;

  void Describe(engine::Fields& f) override {
    UpgradesSection::Describe(f);
    f("selectButtonText", selectButtonText);
  }

  void OnStart() override;
  void ChangeItem(int modifier) override;
  void SelectItem() override;

 protected:
  void UpdateInfo() override;
  bool UpgradeOffered() override { return true; }

 private:
  // The label names what the button will do.
  void ShowSwitchLabel();
};

}  // namespace game
