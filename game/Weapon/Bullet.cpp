/*
 * Moves a shot, decides whom it may hurt and ends it. Setup copies speed, damage and owner from
 * the firing side and schedules the removal; after that, physics steps keep the bullet moving and
 * trigger entries settle its hits. The owner fields filled in Setup are what spare the shooter.
 */
#include "game/Weapon/Bullet.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/Enemy/Enemy.h"
#include "game/Player/PlayerController.h"
#include "game/Weapon/Weapon.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void Bullet::Describe(engine::Fields& f) {
  f("body", body);
  f("destroyTime", destroyTime, engine::Range{0, 3600});
  f("shatterFX", shatterFX);
  f("speed", speed, engine::Range{0, 1e6});
  f("damage", damage, engine::Range{0, 1e6});
  f("weapon", weapon);
  f("enemy", enemy);
  f("launchedByPlayer", launchedByPlayer);
  f("startPos", startPos);
}

void Bullet::Setup(float Speed, int Damage, Weapon* Weapon) {
  speed = Speed;
  damage = Damage;
  weapon = Weapon;
  // The bullet must already stand at its starting point when Setup runs, because DestroyOnWall
  // measures the flight direction from here.
  startPos = transform().position();
  launchedByPlayer = Weapon && Weapon->OwnedByPlayer();
  // Stays null unless an enemy owns the weapon, so a player's bullet spares no enemy.
  enemy = (Weapon && Weapon->OwnedByEnemy()) ? Weapon->EnemyOwner() : nullptr;
  scene().Destroy(gameObject(), destroyTime);
}

void Bullet::SetVelocity(Vec2 direction) {
  // Speed is in world units per physics step.
  if (auto* b = body.Get()) b->SetVelocity(direction * speed * engine::Time::fixedDeltaTime());
}

// Sets the velocity afresh at each step from the object's own x axis, so turning the object turns
// its flight.
void Bullet::OnPhysicsStep() { SetVelocity(transform().Right().xy()); }

Enemy* Bullet::VictimOf(engine::Collider2D& other) const {
  Enemy* hit = other.gameObject().GetComponent<Enemy>();
  if (!hit || hit == enemy.Get()) return nullptr;
  return hit;
}

void Bullet::DestroySelf() { scene().Destroy(gameObject()); }

void Bullet::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Wall")) {
    DestroyOnWall();
    return;
  }
  if (Enemy* hit = other.gameObject().GetComponent<Enemy>()) {
    if (hit == enemy.Get()) return;  // the shooter's own bullet flies on
    hit->GetDamage(damage, weapon.Get());
    DestroySelf();
    return;
  }
  if (other.gameObject().GetComponent<PlayerController>() && !launchedByPlayer) {
    // A player loses 1 whatever the bullet's damage is; that value applies to enemies.
    if (PlayerController* player = PlayerController::Instance.Get()) player->GetDamage(1);
    DestroySelf();
  }
}

void Bullet::DestroyOnWall() {
  Vec3 p = transform().position();
  // The angle of the line from start to impact: a shot from (0, 0) that hits at (3, 3) gives 45
  // degrees. The effect is turned by it and removed after one second, independently of the bullet.
  float a = std::atan2(p.y - startPos.y, p.x - startPos.x) * engine::kRad2Deg;
  if (engine::GameObject* fx = shatterFX.Get()) {
    engine::GameObject& shatter = scene().Instantiate(*fx, p, engine::Quat::FromZ(a));
    scene().Destroy(shatter, 1.0f);
  }
  DestroySelf();
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<Bullet>("Bullet"); });
}  // namespace

}  // namespace game
