// An action zone answers the player's body, on every entry, and nothing else.
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Loads one room holding a zone and the things that might set it off by mistake: an enemy, a
// crate, a loose pistol and a flying bullet. Each of them meets the zone while the counter must
// stay at 0, then the player enters twice and the counter must follow. The intruders go first
// because the player's entries raise the same counter.
constexpr Vec2 kZone{12, 6}, kOutside{4, 3};

class ActionTriggerTest : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    LoadHere(Room(16, 10) + ",\n" + Manager("", kOutside) + R"(,
      { "template": "@templates/ActionTrigger.json", "id": "zone", "position": )" +
                 At(kZone) + R"(,
        "set": { "ActionTrigger": { "onPlayerEnter": [ { "target": "#counter", "call": "EventCounter.Count" } ] } } },
      { "name": "Crate", "position": [5, 8], "components": [
        { "type": "Rigidbody2D", "bodyType": "dynamic" }, { "type": "BoxCollider2D", "size": [0.5, 0.5] } ] },
      { "template": "@templates/Bullet.json", "name": "Shot", "position": [6, 6],
        "set": { "Bullet": { "speed": 500, "destroyTime": 10, "launchedByPlayer": true } } },
      )" + WeaponAt("Pistol", "Loose", {5, 5}) +
                 ",\n" + WeaponAt("Pistol", "Gun", {14, 2}) + ",\n" +
                 EnemyAt("E", {14, 2}, R"("weapon": "#Gun", "canAttack": false, "visionRange": 0.01)"),
             kOutside);
    Steps(2);
  }
};

TEST_F(ActionTriggerTest, OnlyThePlayerSetsItOffOnEveryEntry) {
  Steps(50);  // the bullet flies through the zone
  for (const char* intruder : {"E", "Crate", "Loose"}) {
    SCOPED_TRACE(intruder);
    Place(intruder, kZone);
    Steps(3);
    Place(intruder, {5, 8});
    Steps(2);
  }
  // A thrown weapon sliding in.
  Place("Loose", kZone - Vec2{2, 0});
  // The zone's centre is 2 units ahead, a quarter of a second at full speed; 25 steps give half a
  // second.
  Get<engine::Rigidbody2D>("Loose").SetVelocity({8, 0});
  Steps(25);
  EXPECT_EQ(Counted(), 0);

  for (int entry = 1; entry <= 2; ++entry) {
    Place("Player", kZone);
    Steps(3);
    EXPECT_EQ(Counted(), entry) << "the body and the interaction trigger make one entry";
    // Leaving is what makes the next Place a fresh entry.
    Place("Player", kOutside);
    Steps(3);
  }
}

}  // namespace
}  // namespace game::testing
