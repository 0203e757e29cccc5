/*
 * Supplies the punch for the melee weapon base: an animation, a hit area that lasts for
 * attackDuration, then the cooldown. One flag, flipped on every punch, makes the hands alternate.
 */
#include "game/Weapon/Fists.h"

#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Other/LinkHolder.h"
#include "game/Player/WeaponManager.h"

namespace game {

void Fists::Describe(engine::Fields& f) {
  MeleeWeapon::Describe(f);
  f("leftHandAttack", leftHandAttack);
}

void Fists::OnCreate() {
  WeaponManager::controllerMode = true;
  // The fists are the player's own: no enemy may take them.
  ownedByPlayer = true;
}

void Fists::OnStart() { canShoot = true; }

engine::Routine Fists::Shot() {
  isAttacking = true;
  if (engine::Animator* a = LinkHolder::PlayerAnimator.Get())
    a->Play(leftHandAttack ? "player_punch_right" : "player_punch_left");
  leftHandAttack = !leftHandAttack;
  engine::Ref<engine::GameObject> area = MakeHitArea();
  co_await engine::WaitSeconds(attackDuration);
  // The area is looked up again through its reference, since it may have been destroyed during the
  // wait.
  if (engine::GameObject* a = area.Get()) scene().Destroy(*a);
  StartRoutine(ShootCooldown());
  isAttacking = false;
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<Fists>("Fists");
  engine::TypeRegistry::SetBase("Fists", "MeleeWeapon");
});
}  // namespace

}  // namespace game
