/*
 * Shows the rounds left for the chosen bullet kind. OnStart finds the label's components and
 * removes the whole object when the upgrade record rules the counter out. After that OnFrame
 * follows the held weapon and BulletSelector::currentIndex.
 */
#include "game/UI/BulletCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Weapon.h"

namespace game {

void BulletCounter::OnStart() {
  textComponent = gameObject().GetComponent<engine::Text>();
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (!PerkGranted() || WearsBandana()) scene().Destroy(gameObject());
}

bool BulletCounter::PerkGranted() const {
  const UpgradesItem* perk = SavesManager::Perk(percsListNumber);
  // Any level but 0 will do, whereas the bandana asks for exactly 1.
  return perk && perk->level != 0 && perk->isEnabled;
}

bool BulletCounter::WearsBandana() const {
  const WeaponManager* slot = scene().FindFirst<WeaponManager>();
  // Without a manager in the scene the default perk number is used.
  return WeaponManager::BandanaInRecord(slot ? slot->bandanaPercListNumber : WeaponManager::kBandanaPercListNumber);
}

bool BulletCounter::Shown() {
  const Weapon* held = WeaponManager::currentWeapon.Get();
  return held && !WeaponManager::HaveBandana() && IsFirearm(held->Type());
}

void BulletCounter::OnFrame() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!Shown()) {
    // Hidden by alpha alone, so this component stays active and can bring the label back.
    if (group) group->SetAlpha(0);
    return;
  }
  if (group) group->SetAlpha(1);
  engine::Text* label = textComponent.Get();
  if (!label) return;
  const int k = BulletSelector::currentIndex;
  const auto& counts = SavesManager::UpgradeSaves.bulletsCount;
  // Shown has already proved that a weapon is held, so the pointer needs no check. With k at 1 and
  // a stock of {5, 12} the label reads 12.
  if (k == -1) label->SetText(std::to_string(WeaponManager::currentWeapon.Get()->BulletsLoaded()));
  else if (k >= 0 && k < static_cast<int>(counts.size()))
    label->SetText(std::to_string(counts[static_cast<size_t>(k)]));
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<BulletCounter>("BulletCounter"); });
}  // namespace

}  // namespace game
