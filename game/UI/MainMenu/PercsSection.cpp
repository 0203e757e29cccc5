/*
 * Adds a free on/off switch to the shared upgrade section. OnStart and ChangeItem let the base
 * class work first and then refresh the switch label, because the current item may be a different
 * one by then.
 */
#include "game/UI/MainMenu/PercsSection.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/UI/MainMenu/SavesManager.h"

namespace game {

void PercsSection::OnStart() {
  UpgradesSection::OnStart();
  ShowSwitchLabel();
}

void PercsSection::ChangeItem(int modifier) {
  UpgradesSection::ChangeItem(modifier);
  ShowSwitchLabel();
}

void PercsSection::UpdateInfo() {
  ShowNameAndDescription();
  UpgradesItem* item = currentItem();
  if (!item) return;
  // Level counts from 0, so with 4 upgrades level 3 is the last and shows the maximum.
  if (item->level + 1 >= static_cast<int>(item->upgrades.size())) ShowMax();
  else ShowNextUpgrade(*item);
}

void PercsSection::SelectItem() {
  UpgradesItem* item = currentItem();
  if (!item) return;
  const bool wasOn = item->isEnabled;
  item->isEnabled = !wasOn;
  // The label names the next press: a perk that was on is now off, so it reads ENABLE.
  SetLabel(selectButtonText, wasOn ? "ENABLE" : "DISABLE");
  SavesManager::Save();
}

void PercsSection::ShowSwitchLabel() {
  UpgradesItem* item = currentItem();
  if (!item) return;
  SetLabel(selectButtonText, item->isEnabled ? "DISABLE" : "ENABLE");
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<PercsSection>("PercsSection");
  engine::TypeRegistry::SetBase("PercsSection", "UpgradesSection");
});
}  // namespace

}  // namespace game
