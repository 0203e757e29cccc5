// Bullet: a short-lived shot that flies along its +x axis, hurts the first
// enemy or player it touches and dies at walls or when its time runs out.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class Weapon;
class Enemy;

class Bullet : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> body;
  float destroyTime = 0;
  engine::Ref<engine::GameObject> shatterFX;
  float speed = 0;
  int damage = 0;
  engine::Ref<Weapon> weapon;
  engine::Ref<Enemy> enemy;
  bool launchedByPlayer = false;
  engine::Vec3 startPos;

  void Describe(engine::Fields& f) override;

  virtual void Setup(float Speed, int Damage, Weapon* Weapon);
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 protected:
  void DestroyOnWall();
  void SetVelocity(engine::Vec2 direction);
  // The enemy on the entered collider's object that this bullet may hurt:
  // none for a non-enemy or for the shooter itself.
  Enemy* VictimOf(engine::Collider2D& other) const;
  void DestroySelf();
};

}  // namespace game
