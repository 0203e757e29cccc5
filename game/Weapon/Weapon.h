// Weapon: a weapon in the level — lying on the floor, held by the player or
// an enemy, fired, dropped and thrown. This is the firearm behaviour every
// weapon shares; the shotgun and the melee weapons replace parts of it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Routine.h"
#include "engine/navigation/CachedLocation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/InteractiveObject.h"
#include "game/Weapon/WeaponType.h"

namespace game {

class Bullet;
class Enemy;

class Weapon : public InteractiveObject {
 public:
  engine::Ref<engine::Collider2D> weaponCollider;
  engine::Ref<engine::Collider2D> solidCollider;
  engine::Ref<engine::Rigidbody2D> weaponBody;
  engine::Ref<engine::Transform> bulletSpawnPlace;
  bool ownedByPlayer = false;
  bool ownedByEnemy = false;
  engine::Ref<Enemy> enemyOwner;
  WeaponType weaponType = WeaponType::pistol;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Asset<engine::Sprite> spriteSide;
  engine::Asset<engine::Sprite> spriteTop;
  engine::Vec3 localOffset;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> shellSound;
  int damage = 0;
  float shootingCooldown = 0;
  float bulletSpeed = 0;
  float recoil = 0;
  int bulletsLoaded = 0;
  engine::Ref<Bullet> bulletPrefab;
  bool pullControls = false;
  bool canShoot = false;
  bool haveOwner = false;
  // Where the weapon meets the nav mesh, kept for the enemies' weapon search.
  engine::CachedLocation navLocation;

  void Describe(engine::Fields& f) override;

  engine::Vec3 Offset() const { return localOffset; }
  WeaponType Type() const { return weaponType; }
  bool OwnedByEnemy() const { return ownedByEnemy; }
  Enemy* EnemyOwner() const { return enemyOwner.Get(); }
  bool OwnedByPlayer() const { return ownedByPlayer; }
  int BulletsLoaded() const { return bulletsLoaded; }

  void Interact() override;
  void OnStart() override;
  virtual void PickUp();
  virtual void Drop();
  virtual void Shoot();
  void EnemySetup(Enemy* enemy);
  void SetBullet(Bullet* bullet);
  void SetBullets(int value) { bulletsLoaded = value; }

  void OnPhysicsStep() override;

 protected:
  virtual void EnemyPickup();
  virtual void EnemyDrop();
  virtual engine::Routine ShootCooldown();
  bool IsPlayerNearWall() const;
  // One bullet from the muzzle, with its sound and flash; returns the bullet's object.
  engine::GameObject* Fire();
  // A copy of the bullet template at the muzzle, set up; nullptr without a template.
  engine::GameObject* MakeBullet();
  // The shot's sound and the muzzle flash.
  void ShotEffects();
  // The player's ammunition for one shot: an ordinary round (kept by the
  // bandana) or one of the chosen special kind, switching back to ordinary
  // rounds when that stock is empty. False when nothing is to be fired.
  bool TakeAmmunition();
  // After any shot: the muzzle straight again, then the empty firearm thrown
  // away or the cooldown started.
  void FinishShot();
  // Puts the weapon into a hand socket: child of it, at the offset, pointing along it.
  void AttachTo(engine::Transform& socket);
  // Loose again: a top-level object with a dynamic body and both colliders on.
  void Release();
  void SetColliders(bool interaction, bool solid);

 private:
  engine::Routine ShellSound();
};

}  // namespace game
