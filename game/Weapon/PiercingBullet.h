// PiercingBullet: passes through a number of enemies, hurting each.
#pragma once

#include "game/Weapon/Bullet.h"

namespace game {

class PiercingBullet : public Bullet {
 public:
  int maxEnemies = 0;
  int enemiesKilled = 0;

  void Describe(engine::Fields& f) override;
  void OnTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace game
