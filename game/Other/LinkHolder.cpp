#include "game/Other/LinkHolder.h"

#include "engine/core/Scene.h"
#include "game/Weapon/Weapon.h"

namespace game {

void LinkHolder::OnCreate() {
  WeaponSocket = weaponSocket;
  PlayerPosition = playerPosition;
  PlayerAnimator = playerAnimator;
  EnemyDeathSprites = enemyDeathSprites;
  BloodSprites = bloodSprites;
  BloodRenderer = bloodRenderer;
  Weapons.clear();
  for (Weapon* w : scene().FindAll<Weapon>()) Weapons.emplace_back(w);
  MuzzleFlashParticle = muzzleFlashParticle;
}

}  // namespace game
