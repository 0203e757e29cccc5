// The EnemiesInView invariant: an enemy that sees the player from beyond
// the edge of the rolled camera view breaks it, naming the enemy; one on
// screen, or one off screen that does not see the player, does not.
#include <string>

#include "engine/core/Math.h"
#include "game/Camera/EnemiesInView.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

class EnemiesInViewTest : public LevelWorld {};

TEST_F(EnemiesInViewTest, AnEnemyThatSeesThePlayerFromOffScreenIsNamed) {
  // The level's camera sits at (0, 0) seeing 5 units up and down and 8.9 to the sides.
  struct Case {
    const char* what;
    Vec2 camera;
    float roll;
    bool seen;
    bool holds;
  };
  const Case cases[] = {
      {"seen from beyond the right edge", {0, 0}, 0, true, false},
      {"seen from on screen", {8, 2}, 0, true, true},
      {"off screen but blind to the player", {0, 0}, 0, false, true},
      {"near the corner, upright", {4.5f, -2}, 0, true, true},
      {"near the corner, rolled past the edge", {4.5f, -2}, 25, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadHere(Room(30, 10) + ",\n" + WeaponAt("Pistol", "Gun", {12, 2}) + ",\n" +
                 EnemyAt("E", {12, 2}, R"("weapon": "#Gun", "canAttack": false)"),
             {5, 2});
    Steps(2);
    ASSERT_TRUE(EnemyNamed("E").isPlayerVisible);
    EnemyNamed("E").isPlayerVisible = c.seen;
    engine::Transform& camera = Object("Camera").transform();
    camera.SetPosition({c.camera.x, c.camera.y, -10});
    camera.SetAngle(c.roll);
    std::optional<std::string> broken = EnemiesInView::Check();
    EXPECT_EQ(!broken, c.holds) << broken.value_or("");
    if (broken) {
      EXPECT_NE(broken->find("enemy 'E' at (12.00, 2.00) sees the player from outside the view"), std::string::npos)
          << *broken;
    }
  }
}

}  // namespace
}  // namespace game::testing
