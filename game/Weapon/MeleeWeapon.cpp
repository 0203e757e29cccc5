/*
 * Runs a melee swing as a timed routine in place of a bullet. Shoot blocks further swings and
 * starts Shot for the player or EnemyShot for an enemy; both wait attackDuration and then start
 * the base ShootCooldown, which frees the weapon again. Only Shot makes a hit area, which is given
 * the damage and this weapon, and destroys it after the wait. The hand socket's pose is saved at
 * pickup and put back on a drop.
 */
#include "game/Weapon/MeleeWeapon.h"

#include <algorithm>

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Enemy/Enemy.h"
#include "game/Other/LinkHolder.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/MeleeCollider.h"

namespace game {

using engine::Vec3;

void MeleeWeapon::Describe(engine::Fields& f) {
  Weapon::Describe(f);
  f("attackAreaCollider", attackAreaCollider);
  f("attackAreaOffset", attackAreaOffset);
  f("attackDuration", attackDuration, engine::Range{0, 60});
  f("killSound", killSound);
  f("defaultMeleePosition", defaultMeleePosition);
  f("defaultMeleeRotation", defaultMeleeRotation);
  f("cooldownBeforePerk", cooldownBeforePerk, engine::Range{0, 3600});
}

void MeleeWeapon::OnStart() {
  Weapon::OnStart();
  if (cooldownBeforePerk < 0) cooldownBeforePerk = shootingCooldown;
  // With a base of 0.8 and a factor of 0.5 the cooldown is 0.4; a copy that starts with 0.4 goes
  // back to the saved 0.8 first, so it gets 0.4 again and not 0.2.
  shootingCooldown = cooldownBeforePerk;
  const UpgradesItem* item = SavesManager::Perk(cooldownPercListNumber);
  if (!item) return;
  if (item->isEnabled) {
    // The cap keeps an enabled perk from lengthening the cooldown: a stat of 1.2 counts as 1.
    if (const ItemUpgrade* u = item->UpgradeAt(item->level)) shootingCooldown *= std::min(u->stat, 1.0f);
  } else {
    if (const ItemUpgrade* u = item->UpgradeAt(0)) shootingCooldown *= u->stat;
  }
}

void MeleeWeapon::Shoot() {
  if (!canShoot) return;
  // Set here because ShootCooldown begins only after the swing; without it a second call during
  // attackDuration would start another swing.
  canShoot = false;
  if (ownedByEnemy) StartRoutine(EnemyShot());
  else StartRoutine(Shot());
  if (auto* sound = audioSource.Get()) sound->Play();
}

engine::GameObject* MeleeWeapon::MakeHitArea() {
  engine::GameObject* area = attackAreaCollider.Get();
  engine::Transform* socket = LinkHolder::WeaponSocket.Get();
  engine::Transform* player = LinkHolder::PlayerPosition.Get();
  if (!area || !socket || !player) return nullptr;
  Vec3 s = socket->position();
  // The offset is added along the world axes, not turned with the player: socket (5, 2) and offset
  // (1, 0) give (6, 2) for every facing.
  Vec3 at{s.x + attackAreaOffset.x, s.y + attackAreaOffset.y, s.z};
  engine::GameObject& made = scene().Instantiate(*area, at, player->rotation());
  if (auto* hit = made.GetComponent<MeleeCollider>()) hit->Setup(damage, this);
  made.transform().SetParent(player, true);
  return &made;
}

engine::Routine MeleeWeapon::Shot() {
  isAttacking = true;
  if (engine::Animator* a = LinkHolder::PlayerAnimator.Get()) {
    if (weaponType == WeaponType::meleeSmall) a->Play("meleeSmallHit");
    else if (weaponType == WeaponType::melee) a->Play("meleeHit");
  }
  engine::Ref<engine::GameObject> area = MakeHitArea();
  co_await engine::WaitSeconds(attackDuration);
  if (engine::GameObject* a = area.Get()) scene().Destroy(*a);
  StartRoutine(ShootCooldown());
  isAttacking = false;
}

engine::Routine MeleeWeapon::EnemyShot() {
  // A copy of the reference, since a drop during the wait clears enemyOwner; the flag must still
  // be reset on the enemy that began the swing.
  engine::Ref<Enemy> swinger = enemyOwner;
  if (Enemy* owner = swinger.Get()) {
    owner->isMeleeAttacking = true;
    if (engine::Animator* a = owner->Animator()) {
      if (weaponType == WeaponType::meleeSmall) a->Play("meleeSmallHit");
      else if (weaponType == WeaponType::melee) a->Play("meleeHit");
    }
  }
  co_await engine::WaitSeconds(attackDuration);
  // The swing is over: the enemy's body goes back to its hold pose.
  if (Enemy* owner = swinger.Get()) owner->isMeleeAttacking = false;
  StartRoutine(ShootCooldown());
}

void MeleeWeapon::RememberSocketPose(engine::Transform& socket) {
  defaultMeleePosition = socket.localPosition();
  defaultMeleeRotation = socket.localEulerAngles();
}

void MeleeWeapon::PickUp() {
  Weapon::PickUp();
  // For an enemy the base PickUp has already called EnemyPickup, which saved that enemy's socket
  // pose.
  if (ownedByEnemy) return;
  if (engine::Transform* socket = LinkHolder::WeaponSocket.Get()) RememberSocketPose(*socket);
}

void MeleeWeapon::EnemyPickup() {
  Weapon::EnemyPickup();
  if (Enemy* owner = enemyOwner.Get())
    if (engine::Transform* socket = owner->WeaponSocket()) RememberSocketPose(*socket);
}

void MeleeWeapon::Drop() {
  engine::Transform* socket = nullptr;
  if (ownedByEnemy) {
    if (Enemy* owner = enemyOwner.Get()) socket = owner->WeaponSocket();
  } else {
    socket = LinkHolder::WeaponSocket.Get();
  }
  if (socket) {
    socket->SetLocalPosition(defaultMeleePosition);
    socket->SetLocalEulerAngles(defaultMeleeRotation);
  }
  // Read before the base Drop, which sets ownedByPlayer to false.
  bool wasPlayers = ownedByPlayer;
  Weapon::Drop();
  if (wasPlayers)
    if (engine::Animator* a = LinkHolder::PlayerAnimator.Get()) a->Play("player_idle");
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<MeleeWeapon>("MeleeWeapon");
  engine::TypeRegistry::SetBase("MeleeWeapon", "Weapon");
  engine::Statics::Register("MeleeWeapon.isAttacking", MeleeWeapon::isAttacking);
  engine::Statics::Register("MeleeWeapon.cooldownPercListNumber", MeleeWeapon::cooldownPercListNumber);
});
}  // namespace

}  // namespace game
