// RicochetBullet: bounces off walls a few times, keeping its speed.
#pragma once

#include "game/Weapon/Bullet.h"

namespace game {

class RicochetBullet : public Bullet {
 public:
  float speedModifier = 1;
  int maxRicochets = 0;
  int ricochets = 0;
  engine::Vec2 currentDirection;

  void Describe(engine::Fields& f) override;
  void Setup(float Speed, int Damage, Weapon* Weapon) override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace game
