/*
 * Carries a weapon through pickup, firing and release, with ownedByEnemy choosing the player's or
 * the enemy's path, so it must be right before PickUp, Shoot or Drop runs. Shoot tilts the muzzle,
 * takes ammunition for the player, makes the bullet, and lets FinishShot throw away an empty
 * firearm or start the cooldown. The player's path also changes shared state: the slot in
 * WeaponManager, the chosen kind in BulletSelector and the saved bullet stocks. Enemies fire
 * without spending ammunition.
 */
#include "game/Weapon/Weapon.h"

#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "game/Camera/CameraPositionManager.h"
#include "game/Enemy/Enemy.h"
#include "game/Events/UpgradesLoader.h"
#include "game/Other/LinkHolder.h"
#include "game/Other/Walls.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Bullet.h"

namespace game {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

void Weapon::Describe(engine::Fields& f) {
  f("weaponCollider", weaponCollider);
  f("solidCollider", solidCollider);
  f("weaponBody", weaponBody);
  f("bulletSpawnPlace", bulletSpawnPlace);
  f("ownedByPlayer", ownedByPlayer);
  f("ownedByEnemy", ownedByEnemy);
  f("enemyOwner", enemyOwner);
  f("weaponType", weaponType);
  f("spriteRenderer", spriteRenderer);
  f("spriteSide", spriteSide);
  f("spriteTop", spriteTop);
  f("localOffset", localOffset);
  f("audioSource", audioSource);
  f("shellSound", shellSound);
  f("damage", damage, engine::Range{0, 1e6});
  f("shootingCooldown", shootingCooldown, engine::Range{0, 3600});
  f("bulletSpeed", bulletSpeed, engine::Range{0, 1e6});
  f("recoil", recoil, engine::Range{0, 1e4});
  f("bulletsLoaded", bulletsLoaded, engine::Range{0, 10000});
  f("bulletPrefab", bulletPrefab);
  f("pullControls", pullControls);
  f("canShoot", canShoot);
  f("haveOwner", haveOwner);
}

void Weapon::OnStart() {
  canShoot = true;
  if (auto* body = weaponBody.Get()) body->SetFixedRotation(true);
}

void Weapon::Interact() {
  if (ownedByEnemy) {
    if (Enemy* owner = enemyOwner.Get()) owner->SetWeapon(nullptr);
    // Cleared before PickUp, which would otherwise take the enemy branch and attach the weapon to
    // its old holder again.
    ownedByEnemy = false;
  }
  PickUp();
}

void Weapon::EnemySetup(Enemy* enemy) {
  if (enemy) {
    enemyOwner = enemy;
    ownedByEnemy = true;
  } else {
    ownedByEnemy = false;
  }
}

void Weapon::SetBullet(Bullet* bullet) { bulletPrefab = bullet; }

void Weapon::SetColliders(bool interaction, bool solid) {
  if (auto* c = weaponCollider.Get()) c->SetEnabled(interaction);
  if (auto* c = solidCollider.Get()) c->SetEnabled(solid);
}

void Weapon::AttachTo(engine::Transform& socket) {
  transform().SetParent(&socket, true);
  transform().SetLocalPosition(localOffset);
  transform().SetLocalRotation(Quat::Identity());
}

void Weapon::PickUp() {
  if (auto* sprite = spriteRenderer.Get()) sprite->sprite = spriteTop;
  if (auto* body = weaponBody.Get()) body->SetKinematic(true);
  SetColliders(false, false);
  haveOwner = true;
  if (ownedByEnemy) {
    EnemyPickup();
    return;
  }
  ownedByPlayer = true;
  WeaponManager::SetNewWeapon(this);
  if (engine::Transform* socket = LinkHolder::WeaponSocket.Get()) AttachTo(*socket);
  WeaponManager::controllerMode = pullControls;
  // The special kind the player chose applies to the weapon just taken.
  if (BulletSelector::currentIndex >= 0)
    if (UpgradesLoader* loader = UpgradesLoader::Instance.Get())
      if (Bullet* kind = loader->BulletAt(BulletSelector::currentIndex + 1)) SetBullet(kind);
}

void Weapon::EnemyPickup() {
  // PickUp has just turned both colliders off; the interaction one comes back on because Interact
  // can take a weapon from an enemy's hand.
  SetColliders(true, false);
  if (Enemy* owner = enemyOwner.Get())
    if (engine::Transform* socket = owner->WeaponSocket()) AttachTo(*socket);
}

void Weapon::OnPhysicsStep() {
  // Puts a held weapon back at its offset on each physics step, undoing any drift from the hand.
  if (haveOwner) transform().SetLocalPosition(localOffset);
}

void Weapon::Release() {
  transform().SetParent(nullptr, true);
  if (auto* body = weaponBody.Get()) body->SetKinematic(false);
  SetColliders(true, true);
}

void Weapon::Drop() {
  // The special kind follows the player's choice, not the weapon, so a dropped one goes back to
  // the ordinary bullet; PickUp applies the choice again.
  if (UpgradesLoader* loader = UpgradesLoader::Instance.Get())
    if (Bullet* ordinary = loader->BulletAt(0)) bulletPrefab = ordinary;
  if (auto* sprite = spriteRenderer.Get()) sprite->sprite = spriteSide;
  haveOwner = false;
  if (ownedByEnemy) {
    EnemyDrop();
    return;
  }
  ownedByPlayer = false;
  WeaponManager::ClearSlot();
  // Release makes the body dynamic first, since an impulse does not move a kinematic one.
  Release();
  if (auto* body = weaponBody.Get())
    if (engine::Transform* socket = LinkHolder::WeaponSocket.Get()) body->AddImpulse(socket->Right().xy() * 10.0f);
  WeaponManager::controllerMode = true;
}

void Weapon::EnemyDrop() {
  ownedByEnemy = false;
  Release();
  Enemy* owner = enemyOwner.Get();
  if (auto* body = weaponBody.Get())
    if (owner) body->AddImpulse(owner->transform().Right().xy() * 10.0f);
  if (owner) owner->SetWeapon(nullptr);
  enemyOwner = nullptr;
}

engine::GameObject* Weapon::MakeBullet() {
  Bullet* prefab = bulletPrefab.Get();
  engine::Transform* muzzle = bulletSpawnPlace.Get();
  if (!prefab) return nullptr;
  engine::Transform& from = muzzle ? *muzzle : transform();
  engine::GameObject& made = scene().Instantiate(prefab->gameObject(), from.position(), from.rotation());
  if (Bullet* bullet = made.GetComponent<Bullet>()) bullet->Setup(bulletSpeed, damage, this);
  return &made;
}

void Weapon::ShotEffects() {
  engine::Transform* muzzle = bulletSpawnPlace.Get();
  engine::Transform& from = muzzle ? *muzzle : transform();
  if (auto* sound = audioSource.Get()) sound->Play();
  if (engine::GameObject* flash = LinkHolder::MuzzleFlashParticle.Get())
    scene().Instantiate(*flash, from.position(), from.rotation());
}

engine::GameObject* Weapon::Fire() {
  engine::GameObject* made = MakeBullet();
  ShotEffects();
  return made;
}

bool Weapon::TakeAmmunition() {
  int k = BulletSelector::currentIndex;
  if (k < 0) {
    // The count before the shot decides: a last round of 1 still fires and leaves 0, which makes
    // FinishShot throw the gun away.
    int n = bulletsLoaded;
    if (!WeaponManager::HaveBandana()) bulletsLoaded = n - 1;
    return n > 0;
  }
  auto& counts = SavesManager::UpgradeSaves.bulletsCount;
  int c = k < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(k)] : 0;
  // A stock of 1 still fires and drops to 0; the switch to ordinary bullets comes on the next
  // pull, and that pull fires nothing.
  if (c <= 0) {
    BulletSelector::currentIndex = -1;
    if (Weapon* held = WeaponManager::currentWeapon.Get())
      if (UpgradesLoader* loader = UpgradesLoader::Instance.Get()) held->SetBullet(loader->BulletAt(0));
    return false;
  }
  counts[static_cast<size_t>(k)] = c - 1;
  return true;
}

void Weapon::FinishShot() {
  if (auto* muzzle = bulletSpawnPlace.Get()) muzzle->SetLocalRotation(Quat::Identity());
  // An empty gun is kept while a special kind is chosen, because that stock can still feed it. No
  // cooldown starts after a drop, so canShoot stays true for the next holder.
  if (bulletsLoaded <= 0 && BulletSelector::currentIndex == -1 && IsFirearm(weaponType)) {
    Drop();
    return;
  }
  StartRoutine(ShootCooldown());
}

void Weapon::Shoot() {
  if (!canShoot) return;
  // A recoil of 5 gives an angle from -5 to 5 degrees. It must be set before Fire, because
  // MakeBullet copies the muzzle's rotation.
  float r = engine::Random::Default().Range(-recoil, recoil);
  if (auto* muzzle = bulletSpawnPlace.Get()) muzzle->SetLocalRotation(Quat::FromZ(r));

  if (ownedByEnemy) {
    Fire();
  } else if (TakeAmmunition()) {
    engine::GameObject* bullet = Fire();
    if (CameraPositionManager* camera = CameraPositionManager::Instance.Get()) camera->OnShoot(0.05f, 1);
    // Near a wall the bullet is removed after firing, so the round is still spent and the sound,
    // flash and camera kick still happen.
    if (IsPlayerNearWall() && bullet) scene().Destroy(*bullet);
    StartRoutine(ShellSound());
  }
  FinishShot();
}

engine::Routine Weapon::ShellSound() {
  // Half the cooldown, so a 0.6 second cooldown puts the shell sound at 0.3, before the next shot.
  co_await engine::WaitSeconds(shootingCooldown * 0.5f);
  if (auto* sound = shellSound.Get()) sound->Play();
}

engine::Routine Weapon::ShootCooldown() {
  canShoot = false;
  co_await engine::WaitSeconds(shootingCooldown);
  canShoot = true;
}

bool Weapon::IsPlayerNearWall() const {
  engine::Transform* player = LinkHolder::PlayerPosition.Get();
  engine::Transform* muzzle = bulletSpawnPlace.Get();
  if (!player || !muzzle) return false;
  Vec3 p = player->position();
  // The ray starts at the player and is only as long as the gap to the muzzle: with the muzzle 0.7
  // away, a wall at 0.4 counts and one at 0.9 does not.
  float length = Vec3::Distance(p, muzzle->position());
  for (auto& hit : engine::Physics2D::RaycastUntil(p.xy(), muzzle->Right().xy(), length, kStopAtWalls))
    if (hit.collider && IsWall(*hit.collider)) return true;
  return false;
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<Weapon>("Weapon", [](engine::Operations<Weapon>& ops) {
    ops("Shoot", &Weapon::Shoot);
    ops("PickUp", &Weapon::PickUp);
    ops("Drop", &Weapon::Drop);
    ops("Interact", &Weapon::Interact);
    ops("SetBullets", &Weapon::SetBullets);
  });
});
}  // namespace

}  // namespace game
