// Enemy: one enemy of a level. Patrols a loop of points, looks for the
// player along a ray that walls block, grows angry while it sees the player,
// then fires (firearm) or charges (melee); unarmed, it fetches the nearest
// free weapon. Hits stun it or kill it; touching the player it strikes.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Weapon;

class Enemy : public engine::Component {
 public:
  bool isMeleeAttacking = false;
  engine::Ref<Weapon> causeOfDeath;
  engine::Ref<Weapon> weapon;
  engine::Ref<engine::Transform> weaponSocket;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Collider2D> enemyCollider;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> legsAnimator;
  int hp = 1;
  float rotationSpeed = 0;
  int scoreReward = 0;
  bool canAttack = true;
  std::vector<engine::Vec3> patroolPoints;
  engine::Ref<engine::Transform> detector;
  float visionRange = 10;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vec3 lastPlayerPosition;
  float angerValue = 0;
  int currentPoint = 0;
  bool shouldPatrool = false;
  bool shouldSearchWeapon = false;
  bool canShoot = false;
  bool isPlayerVisible = false;
  bool isStunned = false;
  bool isKilled = false;
  bool isPlayerInvisibleCoroutineActive = false;
  engine::Ref<engine::AudioSource> hitSound;  // played on every hit taken

  static inline int visionPercListNumber = 3;

  engine::Transform* WeaponSocket() const { return weaponSocket.Get(); }
  engine::Animator* Animator() const { return animator.Get(); }

  void Describe(engine::Fields& f) override;

  void OnStart() override;
  void OnFrame() override;
  virtual void SetWeapon(Weapon* newWeapon);
  virtual void GetDamage(int damage, Weapon* by);
  virtual void Kill();
  virtual void Patrool();
  virtual void SearchWeapon();
  virtual void UpdateRotation();
  virtual void DetectPlayer();
  void OnCollisionEnter(engine::Collision2D& collision) override;
  void OnTriggerEnter(engine::Collider2D& other) override;

  bool CalculatePathLength(engine::Vec3 target, float& distance);
  // The weapon the search heads for: the free one with the shortest path.
  Weapon* NearestFreeWeapon();

 private:
  engine::Routine AngerTimer();
  engine::Routine PlayerInvisibleTimer();
  engine::Routine Stun();
  engine::Routine PlayerTouchAttack();
  void Animate();
  void EngagePlayer(engine::Vec3 playerPosition, float angle);
  bool ShotStartsInWall(const Weapon& held) const;
  static bool OutOfReach(const engine::Transform& player, engine::Vec2 from, float range);
};

}  // namespace game
