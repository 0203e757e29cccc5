// Floor exits: only the player's body sets one off, once per entry, and
// the fade-and-move that follows.
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Puts an exit in a room with three floors and follows what an entry starts: the counter and the
// floor go up, the player is held, and the screen fades. The player is moved to the landing after
// about 1 s, the fade reverses at about 1.5 s and control returns at about 2.5 s. Intruders are
// tried before the player, because all share one counter.
class FloorExitTest : public LevelWorld {
 protected:
  static constexpr Vec2 kZone{12, 6}, kLanding{3, 9}, kOutside{8, 3};
  void SetUp() override {
    LevelWorld::SetUp();
    LoadHere(Room(16, 10) + ",\n" +
                 Manager(R"("spawns": ["#spawn0", "#spawn0", "#spawn0"],
                     "floors": [ { "enemiesToKill": 9 }, { "enemiesToKill": 9 }, { "enemiesToKill": 9 } ])",
                         kOutside) +
                 ",\n" + Point("landing", kLanding) + R"(,
      { "id": "exit", "name": "Exit", "layer": "Zone", "position": )" +
                 At(kZone) + R"(, "components": [
        { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true },
        { "type": "FloorEndCollider", "fadeAnimator": "#fade", "targetPlayerPosition": "#landing",
          "onLevelEnd": [ { "target": "#manager", "call": "LevelTaskManager.MoveNextLevel" },
                          { "target": "#counter", "call": "EventCounter.Count" } ] } ] },
      { "name": "Crate", "position": [5, 3], "components": [
        { "type": "Rigidbody2D", "bodyType": "dynamic" }, { "type": "BoxCollider2D", "size": [0.5, 0.5] } ] },
      )" + WeaponAt("Pistol", "Loose", {5, 8}) +
                 ",\n" + WeaponAt("Pistol", "Gun", {14, 2}) + ",\n" +
                 EnemyAt("E", {14, 2}, R"("weapon": "#Gun", "canAttack": false, "visionRange": 0.01)"),
             kOutside);
    Steps(2);
  }
  static std::string Fade() { return Get<engine::Animator>("Fade").currentState(); }
  static bool Near(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 0.1f; }
};

TEST_F(FloorExitTest, OnlyThePlayerSetsItOffAndOnlyOnce) {
  for (const char* intruder : {"E", "Crate", "Loose"}) {
    SCOPED_TRACE(intruder);
    Place(intruder, kZone);
    Steps(3);
    Place(intruder, {5 + 0.0f, 5});
    Steps(2);
  }
  // A bullet flying through the zone.
  WeaponNamed("Loose").Interact();
  Object("Player").transform().SetAngle(0);
  Steps(1);
  WeaponNamed("Loose").Shoot();
  Steps(10);
  EXPECT_EQ(Counted(), 0);
  EXPECT_EQ(LevelTaskManager::floor, 0);

  // The player arrives moving, and three steps give both of its colliders time to meet the zone. A
  // double entry would show as floor 2, which exists as there are three floors.
  Get<engine::Rigidbody2D>("Player").SetVelocity({3, 0});
  Place("Player", kZone);
  Steps(3);
  EXPECT_EQ(Counted(), 1) << "the body and the interaction trigger make one entry";
  EXPECT_EQ(LevelTaskManager::floor, 1) << "one floor further, not two";
}

TEST_F(FloorExitTest, TheTeleportFadesMovesAndGivesControlBack) {
  Place("Player", kZone);
  Steps(1);
  // Read after the step that set the exit off, so the times below count from the entry.
  const float entered = Now();
  ASSERT_EQ(Counted(), 1);
  EXPECT_FALSE(PlayerController::canMove);
  EXPECT_EQ(Fade(), "FadeAnimation");
  // Takes a time since the entry, not a length to wait. The 0.001 s slack keeps float error from
  // costing an extra frame.
  auto until = [&](float t) {
    while (Now() < entered + t - 0.001f) Steps(1);
  };
  // Entries while the teleport runs are ignored.
  until(0.3f);
  Place("Player", kOutside);
  Steps(2);
  Place("Player", kZone);
  // 0.96 and 1.04 s bracket the move at 1 s by two frames on either side; the later pairs bracket
  // the fade back and the release likewise.
  until(0.96f);
  EXPECT_EQ(Counted(), 1);
  EXPECT_FALSE(Near(PositionOf("Player"), kLanding));
  until(1.04f);
  EXPECT_TRUE(Near(PositionOf("Player"), kLanding));
  until(1.46f);
  EXPECT_EQ(Fade(), "FadeAnimation");
  until(1.54f);
  EXPECT_EQ(Fade(), "FadeReverse");
  until(2.46f);
  EXPECT_FALSE(PlayerController::canMove);
  until(2.6f);  // each of the three waits ends on a frame boundary
  EXPECT_TRUE(PlayerController::canMove);
  EXPECT_EQ(Counted(), 1);

  Place("Player", kZone);  // once it is over, a new entry counts again
  Steps(2);
  EXPECT_EQ(Counted(), 2);
}

TEST_F(FloorExitTest, APlayerKilledDuringTheFadeStaysStill) {
  Place("Player", kZone);
  // About half a second in, before the move; the 150 steps that follow are 3 s, well past the
  // point where a living player would get control back.
  Steps(25);
  Get<PlayerController>("Player").Kill();
  Steps(150);
  EXPECT_FALSE(PlayerController::canMove);
}

}  // namespace
}  // namespace game::testing
