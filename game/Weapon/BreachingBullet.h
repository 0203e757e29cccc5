// BreachingBullet: goes through a number of walls.
#pragma once

#include "game/Weapon/Bullet.h"

namespace game {

class BreachingBullet : public Bullet {
 public:
  int maxWalls = 0;
  int wallsBreached = 0;

  void Describe(engine::Fields& f) override;
  void OnTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace game
