// A guard whose sight passes a door frame but whose muzzle lies in the wall
// beside it does not fire into the wall: it closes in until the shot is
// clear, then fires.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavAgent.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

class EnemyWallShotTest : public LevelWorld {};

TEST_F(EnemyWallShotTest, AGuardInADoorwayWithItsMuzzleInTheWallMovesOnInsteadOfFiring) {
  // Two rooms and a wall (column 6) with a door one tile high (y 6..7). The guard
  // stands west of the door a hair above its sill, the player east of it.
  std::vector<std::string> rows{"#############", "#.....#.....#", "#...........#", "#.....#.....#", "#.....#.....#",
                                "#.....#.....#", "#.....#.....#", "#.....#.....#", "#############"};
  const Vec2 guard{5.2f, 6.1f}, player{11, 6.15f};
  LoadHere(Floor(rows) + ",\n" + WeaponAt("Rifle", "Gun", guard) + ",\n" +
               EnemyAt("E", guard, R"("weapon": "#Gun", "canAttack": true)"),
           player);
  Enemy& e = EnemyNamed("E");
  Weapon& gun = WeaponNamed("Gun");
  auto muzzleInWall = [&] {
    Vec2 m = gun.bulletSpawnPlace.Get()->position().xy();
    return m.x > 6 && m.x < 7 && m.y < 6;
  };
  Steps(1);
  ASSERT_TRUE(e.isPlayerVisible) << "the guard sees the player through the door";
  e.angerValue = 0.4f;  // angry at once, before it walks closer
  Steps(1);
  ASSERT_TRUE(muzzleInWall()) << "facing the player, the rifle's muzzle is in the wall below the door";

  // While the muzzle is in the wall the guard never fires and keeps walking at the player.
  bool firedIntoWall = false, stood = false;
  for (int i = 0; i < 50 && muzzleInWall(); ++i) {
    stood = stood || Get<engine::NavAgent>("E").isStopped();
    Steps(1);
    firedIntoWall = firedIntoWall || (!gun.canShoot && muzzleInWall());
  }
  EXPECT_FALSE(firedIntoWall);
  EXPECT_FALSE(stood) << "it keeps walking at the player";
  EXPECT_FALSE(muzzleInWall()) << "the guard stepped clear";
  EXPECT_GT(Vec2::Distance(PositionOf("E"), guard), 0.1f);
  // Clear of the wall it fires, and the player falls.
  EXPECT_TRUE(StepUntil([] { return PlayerController::Instance.Get()->isDeath; }, 3));
}

}  // namespace
}  // namespace game::testing
