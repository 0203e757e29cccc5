/*
 * Passes a melee weapon's damage on to each Enemy that enters the trigger. Setup has to run first,
 * as it supplies the damage and the weapon. A hit does not remove the collider, so one swing can
 * hurt several enemies.
 */
#include "game/Weapon/MeleeCollider.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Enemy/Enemy.h"
#include "game/Weapon/MeleeWeapon.h"

namespace game {

void MeleeCollider::Describe(engine::Fields& f) {
  f("damage", damage);
  f("weapon", weapon);
}

void MeleeCollider::Setup(int Damage, MeleeWeapon* Weapon) {
  weapon = Weapon;
  damage = Damage;
}

void MeleeCollider::OnTriggerEnter(engine::Collider2D& other) {
  if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) enemy->GetDamage(damage, weapon.Get());
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<MeleeCollider>("MeleeCollider"); });
}  // namespace

}  // namespace game
