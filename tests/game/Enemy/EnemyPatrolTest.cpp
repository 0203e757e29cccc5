// Guards on patrol loops that cross: they meet and pass each other
// rather than pushing head on where the loops meet.
#include <string>

#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

class EnemyPatrolTest : public LevelWorld {
 protected:
  // An armed guard at `from` walking to `to` and back, blind and harmless.
  static std::string Guard(const std::string& id, Vec2 from, Vec2 to) {
    return WeaponAt("Pistol", id + "Gun", from) + ",\n" + R"({ "template": "@templates/Enemy.json", "id": ")" + id +
           R"(", "name": ")" + id + R"(", "position": )" + At(from) + R"(, "set": { "Enemy": { "patroolPoints": [)" +
           At(from) + ", " + At(to) + R"(], "weapon": "#)" + id +
           R"(Gun", "canAttack": false, "visionRange": 0.01 } } })";
  }
};

TEST_F(EnemyPatrolTest, GuardsOnCrossingLoopsPassEachOther) {
  struct Case {
    const char* what;
    Vec2 aFrom, aTo, bFrom, bTo;
  };
  const Case cases[] = {
      {"head on along one line", {3, 6}, {15, 6}, {15, 6}, {3, 6}},
      {"head on, a hair apart", {3, 6}, {15, 6}, {15, 6.1f}, {3, 6.1f}},
      {"crossing at right angles", {3, 6}, {15, 6}, {9, 2}, {9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadHere(Room(18, 12) + ",\n" + Guard("A", c.aFrom, c.aTo) + ",\n" + Guard("B", c.bFrom, c.bTo), {17, 1.5f});
    int turnsA = 0, turnsB = 0, pointA = EnemyNamed("A").currentPoint, pointB = EnemyNamed("B").currentPoint;
    for (int step = 0; step < 1000; ++step) {  // 20 s: four or more legs each when nothing holds them up
      Steps(1);
      turnsA += EnemyNamed("A").currentPoint != pointA;
      turnsB += EnemyNamed("B").currentPoint != pointB;
      pointA = EnemyNamed("A").currentPoint;
      pointB = EnemyNamed("B").currentPoint;
    }
    EXPECT_GE(turnsA, 3);
    EXPECT_GE(turnsB, 3);
  }
}

}  // namespace
}  // namespace game::testing
