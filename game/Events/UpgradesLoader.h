// UpgradesLoader: brings the upgrade record into a level — re-reads it,
// creates the start weapon chosen in the armory and hands it over, and
// holds the bullet templates (the ordinary one first, then the special kinds).
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Bullet;
class Weapon;

class UpgradesLoader : public engine::Component {
 public:
  std::vector<engine::Ref<Bullet>> bulletList;
  std::vector<engine::Ref<Weapon>> weaponList;
  engine::Ref<Weapon> startWeapon;
  int weaponIndex = 0;

  static inline engine::Ref<UpgradesLoader> Instance;

  const std::vector<engine::Ref<Bullet>>& Bullets() const { return bulletList; }
  // Entry `index` of the bullet list, or nullptr outside it.
  Bullet* BulletAt(int index) const;
  Weapon* StartWeapon() const { return startWeapon.Get(); }

  void Describe(engine::Fields& f) override;
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace game
