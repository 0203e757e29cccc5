#include "game/Other/LinkHolder.h"

#include "engine/core/Scene.h"
#include "game/Weapon/Weapon.h"

namespace game {

namespace {
// Active as the scene has it: while a scene is being switched on, the
// objects after this one are not on yet, but they will be.
bool ActiveInScene(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}
}  // namespace

void LinkHolder::OnCreate() {
  WeaponSocket = weaponSocket;
  PlayerPosition = playerPosition;
  PlayerAnimator = playerAnimator;
  EnemyDeathSprites = enemyDeathSprites;
  BloodSprites = bloodSprites;
  BloodRenderer = bloodRenderer;
  Weapons.clear();
  for (auto& o : scene().objects())
    if (!o->destroying() && ActiveInScene(*o))
      for (Weapon* w : o->GetComponents<Weapon>()) Weapons.emplace_back(w);
  MuzzleFlashParticle = muzzleFlashParticle;
}

}  // namespace game
