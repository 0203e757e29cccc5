#include "game/Weapon/RicochetBullet.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Enemy/Enemy.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void RicochetBullet::Describe(engine::Fields& f) {
  Bullet::Describe(f);
  f("speedModifier", speedModifier);
  f("maxRicochets", maxRicochets, engine::Range{0, 1000});
  f("ricochets", ricochets);
  f("currentDirection", currentDirection);
}

void RicochetBullet::Setup(float Speed, int Damage, Weapon* Weapon) {
  Bullet::Setup(Speed, Damage, Weapon);
  speed *= speedModifier;
  currentDirection = transform().Right().xy();
}

void RicochetBullet::OnPhysicsStep() { SetVelocity(currentDirection); }

void RicochetBullet::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Wall")) {
    if (ricochets >= maxRicochets) {
      DestroySelf();
      return;
    }
    ++ricochets;
    // A fast round is well into the wall, or past it, when the contact comes:
    // it bounces where it met the wall, and flies on from there.
    Vec3 p = transform().position();
    if (engine::Rigidbody2D* b = body.Get()) {
      Vec2 met = b->PositionAtTouch(other);
      if (met != p.xy()) {
        p = {met.x, met.y, p.z};
        transform().SetPosition(p);
      }
    }
    Vec2 c = other.ClosestPoint(p.xy());
    Vec3 m{p.x - c.x, p.y - c.y, p.z};
    Vec2 n = m.Normalized().xy();  // zero when the bullet sits on the wall
    Vec2 d = currentDirection;
    currentDirection = d - n * (2.0f * Vec2::Dot(n, d));
    transform().SetAngle(std::atan2(currentDirection.y, currentDirection.x) * engine::kRad2Deg);
    return;
  }
  if (Enemy* hit = VictimOf(other)) {
    hit->GetDamage(damage, weapon.Get());
    DestroySelf();
  }
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<RicochetBullet>("RicochetBullet"); });
}  // namespace

}  // namespace game
