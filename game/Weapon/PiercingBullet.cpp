/*
 * Hurts enemies it enters until its count is used up, and ends at a wall or at the next enemy
 * after that.
 */
#include "game/Weapon/PiercingBullet.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Enemy/Enemy.h"

namespace game {

void PiercingBullet::Describe(engine::Fields& f) {
  Bullet::Describe(f);
  f("maxEnemies", maxEnemies, engine::Range{0, 1000});
  f("enemiesKilled", enemiesKilled);
}

void PiercingBullet::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Wall")) {
    DestroySelf();
    return;
  }
  Enemy* hit = VictimOf(other);
  if (!hit) return;
  // With maxEnemies at 2, the first two hits do damage and the third only destroys the bullet; a
  // maximum of 0 hurts nobody.
  if (enemiesKilled < maxEnemies) {
    ++enemiesKilled;
    hit->GetDamage(damage, weapon.Get());
  } else {
    DestroySelf();
  }
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<PiercingBullet>("PiercingBullet"); });
}  // namespace

}  // namespace game
