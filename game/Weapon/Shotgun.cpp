#include "game/Weapon/Shotgun.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Camera/CameraPositionManager.h"

namespace game {

void Shotgun::Describe(engine::Fields& f) {
  Weapon::Describe(f);
  f("bulletAngles", bulletAngles, engine::Range{-360, 360});
}

void Shotgun::Shoot() {
  if (!canShoot) return;
  // No recoil: the pellets' fan is the spread.
  if (ownedByEnemy) {
    Blast();
  } else if (TakeAmmunition()) {
    Blast();
    if (CameraPositionManager* camera = CameraPositionManager::Instance.Get()) camera->OnShoot(0.1f, 3);
  }
  FinishShot();
}

void Shotgun::Blast() {
  ShotgunShot();
  ShotEffects();
}

void Shotgun::ShotgunShot() {
  if (!ownedByEnemy && IsPlayerNearWall()) return;
  engine::Transform* muzzle = bulletSpawnPlace.Get();
  for (float angle : bulletAngles) {
    // The muzzle keeps the last pellet's angle until the shot ends.
    if (muzzle) muzzle->SetLocalRotation(engine::Quat::FromZ(angle));
    MakeBullet();
  }
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<Shotgun>("Shotgun");
  engine::TypeRegistry::SetBase("Shotgun", "Weapon");
});
}  // namespace

}  // namespace game
