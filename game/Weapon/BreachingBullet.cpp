/*
 * A Bullet that spends an allowance of walls before it dies. Its trigger handler replaces the base
 * one completely, so it reacts to walls and enemies only.
 */
#include "game/Weapon/BreachingBullet.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Enemy/Enemy.h"

namespace game {

void BreachingBullet::Describe(engine::Fields& f) {
  Bullet::Describe(f);
  f("maxWalls", maxWalls, engine::Range{0, 1000});
  f("wallsBreached", wallsBreached);
}

void BreachingBullet::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Wall")) {
    // With maxWalls at 2, the first two walls raise the count to 1 and 2 and the third destroys
    // the bullet; at 0 the first wall does.
    if (wallsBreached < maxWalls) ++wallsBreached;
    else DestroySelf();
    return;
  }
  if (Enemy* hit = VictimOf(other)) {
    hit->GetDamage(damage, weapon.Get());
    DestroySelf();
  }
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<BreachingBullet>("BreachingBullet"); });
}  // namespace

}  // namespace game
