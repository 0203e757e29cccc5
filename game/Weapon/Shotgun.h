// Shotgun: a firearm whose shot is a blast of pellets fanned out at fixed
// angles from the muzzle. A blast costs one round, like a single shot.
#pragma once

#include <vector>

#include "game/Weapon/Weapon.h"

namespace game {

class Shotgun : public Weapon {
 public:
  // One entry per pellet: its direction relative to the muzzle, in degrees
  // about z, in the order the pellets are made.
  std::vector<float> bulletAngles;

  void Describe(engine::Fields& f) override;
  void Shoot() override;

 protected:
  // Makes the pellets, unless the player's muzzle pokes through a wall.
  void ShotgunShot();

 private:
  // The pellets, the shot's sound and the muzzle flash.
  void Blast();
};

}  // namespace game
