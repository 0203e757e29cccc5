// MeleeWeapon: a bat or a knife. The player's swing plays a hit animation
// and puts a short-lived hit area in front of the player; an enemy's swing
// only plays the animation.
#pragma once

#include "engine/audio/AudioClip.h"
#include "game/Weapon/Weapon.h"

namespace game {

class MeleeWeapon : public Weapon {
 public:
  engine::Ref<engine::GameObject> attackAreaCollider;
  engine::Vec2 attackAreaOffset;
  float attackDuration = 0;
  engine::Asset<engine::AudioClip> killSound;
  engine::Vec3 defaultMeleePosition;
  engine::Vec3 defaultMeleeRotation;
  // The cooldown before the perk applied it, set by the first start hook: a
  // copy made during the level (the weapon a checkpoint gives back) starts
  // from it too, so the perk applies once. Negative until then.
  float cooldownBeforePerk = -1;

  static inline bool isAttacking = false;
  static inline int cooldownPercListNumber = 5;

  const engine::Asset<engine::AudioClip>& KillSound() const { return killSound; }

  void Describe(engine::Fields& f) override;
  void OnStart() override;
  void Shoot() override;
  void PickUp() override;
  void Drop() override;

 protected:
  void EnemyPickup() override;
  virtual engine::Routine Shot();
  virtual engine::Routine EnemyShot();
  // The hit area in front of the player, a child of the player.
  engine::GameObject* MakeHitArea();
  void RememberSocketPose(engine::Transform& socket);
};

}  // namespace game
