/*
 * Copies the scene's links from this component's fields into statics of the same class, so other
 * code can read them without a reference to the component. OnCreate does the copying, then
 * rebuilds the weapon list by walking the scene's objects, with ActiveInScene deciding which of
 * them count. Code that reads the statics has to run after OnCreate to see this scene's values.
 */
#include "game/Other/LinkHolder.h"

#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Weapon/Weapon.h"

namespace game {

namespace {
// Active as the scene has it: while a scene is being switched on, the
// objects after this one are not on yet, but they will be.
bool ActiveInScene(const engine::GameObject& o) {
  // Starts at the object itself and climbs to the root, so one switched-off ancestor is enough to
  // rule it out.
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}
}  // namespace

void LinkHolder::OnCreate() {
  WeaponSocket = weaponSocket;
  PlayerPosition = playerPosition;
  PlayerAnimator = playerAnimator;
  EnemyDeathSprites = enemyDeathSprites;
  BloodSprites = bloodSprites;
  BloodRenderer = bloodRenderer;
  // The loop below only appends, so entries from an earlier run would stay in the list without
  // this.
  Weapons.clear();
  for (auto& o : scene().objects())
    if (!o->destroying() && ActiveInScene(*o))
      for (Weapon* w : o->GetComponents<Weapon>()) Weapons.emplace_back(w);
  MuzzleFlashParticle = muzzleFlashParticle;
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<LinkHolder>("LinkHolder");
  engine::Statics::Register("LinkHolder.WeaponSocket", LinkHolder::WeaponSocket);
  engine::Statics::Register("LinkHolder.PlayerPosition", LinkHolder::PlayerPosition);
  engine::Statics::Register("LinkHolder.PlayerAnimator", LinkHolder::PlayerAnimator);
  engine::Statics::Register("LinkHolder.BloodRenderer", LinkHolder::BloodRenderer);
  engine::Statics::Register("LinkHolder.MuzzleFlashParticle", LinkHolder::MuzzleFlashParticle);
  engine::Statics::Register("LinkHolder.Weapons", LinkHolder::Weapons);
  engine::Statics::Register("LinkHolder.EnemyDeathSprites", LinkHolder::EnemyDeathSprites);
  engine::Statics::Register("LinkHolder.BloodSprites", LinkHolder::BloodSprites);
});
}  // namespace

}  // namespace game
