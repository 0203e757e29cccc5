// Fists: the player's bare hands, used whenever the weapon slot is empty.
// They punch left and right in turn and never leave the player.
#pragma once

#include "game/Weapon/MeleeWeapon.h"

namespace game {

class Fists : public MeleeWeapon {
 public:
  bool leftHandAttack = false;

  void Describe(engine::Fields& f) override;
  void OnCreate() override;
  void OnStart() override;
  void PickUp() override {}
  void Drop() override {}

 protected:
  engine::Routine Shot() override;
};

}  // namespace game
