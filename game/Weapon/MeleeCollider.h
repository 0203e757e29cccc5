// MeleeCollider: the hit area of a swing; every enemy entering it is hurt.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace game {

class MeleeWeapon;

class MeleeCollider : public engine::Component {
 public:
  int damage = 0;
  engine::Ref<MeleeWeapon> weapon;

  void Describe(engine::Fields& f) override;
  void Setup(int Damage, MeleeWeapon* Weapon);
  void OnTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace game
