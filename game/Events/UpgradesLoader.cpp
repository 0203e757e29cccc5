/*
 * Brings the chosen start weapon into a level in two steps. OnCreate reloads the saves and copies
 * the chosen template into the scene; OnStart picks the copy up, but only on floor 0 and when no
 * weapon was carried over, and then sets its bullets from the armory record.
 */
#include "game/Events/UpgradesLoader.h"

#include <cmath>

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Other/LevelTaskManager.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Bullet.h"
#include "game/Weapon/Weapon.h"

namespace game {

void UpgradesLoader::Describe(engine::Fields& f) {
  f("bulletList", bulletList, engine::Field::NonEmpty);
  f("weaponList", weaponList);
  f("startWeapon", startWeapon);
  f("weaponIndex", weaponIndex);
}

Bullet* UpgradesLoader::BulletAt(int index) const {
  if (index < 0 || index >= static_cast<int>(bulletList.size())) return nullptr;
  return bulletList[static_cast<size_t>(index)].Get();
}

void UpgradesLoader::OnCreate() {
  Instance = this;
  SavesManager::LoadInfo();
  weaponIndex = SavesManager::UpgradeSaves.startWeapon;
  // Index 0 stands for no start weapon, as in OnStart. With 3 templates, only 1 and 2 make a copy.
  if (weaponIndex <= 0 || weaponIndex >= static_cast<int>(weaponList.size())) return;
  Weapon* source = weaponList[static_cast<size_t>(weaponIndex)].Get();
  if (!source) return;
  // Far from the play area until it is handed over, and unturned: the identity,
  // since a rotation of four zeros is no rotation and would spoil the aim.
  engine::GameObject& copy = scene().Instantiate(source->gameObject(), {1000, 1000, 0}, engine::Quat::Identity());
  copy.SetName("LoadedStartWeapon");
  startWeapon = copy.GetComponent<Weapon>();
}

void UpgradesLoader::OnStart() {
  if (LevelTaskManager::floor != 0 || weaponIndex <= 0) return;
  // A saved weapon that is set but empty counts as none.
  if (LevelTaskManager::savedWeapon && !LevelTaskManager::savedWeapon->empty()) return;
  Weapon* weapon = startWeapon.Get();
  if (!weapon) return;
  weapon->PickUp();
  auto& armory = SavesManager::UpgradeSaves.armoryUpgradeItems;
  if (weaponIndex < static_cast<int>(armory.size())) {
    const UpgradesItem& item = armory[static_cast<size_t>(weaponIndex)];
    // The stat is cut toward zero, so 12.9 gives 12 bullets. Without an upgrade at the item's
    // level, the weapon keeps the count it has after PickUp.
    if (const ItemUpgrade* u = item.UpgradeAt(item.level)) weapon->SetBullets(static_cast<int>(std::trunc(u->stat)));
  }
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<UpgradesLoader>("UpgradesLoader");
  engine::Statics::Register("UpgradesLoader.Instance", UpgradesLoader::Instance);
});
}  // namespace

}  // namespace game
