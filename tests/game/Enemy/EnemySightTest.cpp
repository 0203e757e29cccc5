// Enemy sight, anger, the lost-sight timer, patrol and facing, in a room
// of tiles with real rays and a real nav mesh.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/Animator.h"
#include "game/Other/FacingAngle.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Puts one enemy named E into a small walled room, advances the level in steps and checks what E
// sees, how anger and the lost-sight timer run, where its agent heads and how it turns and
// animates. A level is loaded first, and E() and Agent() then look their objects up by name at
// each call, so no reference is carried over from one load to the next. Sight is switched in
// mid-test by a wall named Screen that is deactivated and activated again. Fields such as
// angerValue are written between steps, and the following step is what makes the enemy act on
// them.
class EnemySightTest : public LevelWorld {
 protected:
  // Weapon and enemy start at this same spot. The Screen walls at x = 7 stand between it and a
  // player at x = 10.
  static constexpr Vec2 kEnemy{4, 6};
  static Enemy& E() { return EnemyNamed("E"); }
  static engine::NavAgent& Agent() { return Get<engine::NavAgent>("E"); }
  // Compares x and y only; height z is dropped by xy().
  static bool Near(Vec3 a, Vec2 b, float eps = 0.05f) { return Vec2::Distance(a.xy(), b) < eps; }
  static bool SameAngle(float a, float b) { return std::fabs(engine::DeltaAngle(a, b)) < 0.5f; }
  // An armed enemy (a pistol it never fires unless `canAttack`) at kEnemy.
  static std::string ArmedEnemy(const std::string& set = R"("canAttack": false)") {
    // `set` replaces the default as a whole, so a caller that passes its own settings must repeat
    // "canAttack": false to keep the pistol quiet.
    return WeaponAt("Pistol", "Gun", kEnemy) + ",\n" + EnemyAt("E", kEnemy, R"("weapon": "#Gun", )" + set);
  }
};

TEST_F(EnemySightTest, WallsHideThePlayerOtherCollidersDoNotAndRangeIsTheRayLength) {
  struct Case {
    const char* what;
    std::string extra;
    Vec2 player;
    float visionPerk;
    bool seen;
  };
  // The enemy stands at x = 4 with range 9, so its sight ends near x = 13. A player at x = 13.8 is
  // 9.8 away and unseen, but a perk of 1.5 makes the range 13.5 and reaches it. Straight up, 15.5
  // - 6 = 9.5 is again too far.
  const Case cases[] = {
      {"a wall nearer than the player hides it", Wall("Screen", {7, 6}, {0.5f, 3}), {10, 6}, 1, false},
      {"a player nearer than any wall is seen (behind the enemy's back too)",
       Wall("Screen", {12, 6}, {0.5f, 3}),
       {10, 6},
       1,
       true},
      {"a crate that is no wall does not block sight",
       R"({ "name": "Crate", "position": [7, 6], "components": [ { "type": "BoxCollider2D", "size": [0.5, 0.5] } ] })",
       {10, 6},
       1,
       true},
      {"beyond the vision range (9) nothing is seen", "", {13.8f, 6}, 1, false},
      {"the vision perk scales the range at start", "", {13.8f, 6}, 1.5f, true},
      {"beyond the range straight up as well", "", {4, 15.5f}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Perks perks;
    perks.vision = c.visionPerk;
    // Stored before loading because the enemy scales its range at start. Storing in every case
    // also puts the perk back to 1 after the 1.5 case, which the reload below the loop relies on.
    StorePerks(perks);
    LoadHere(Room(16, 16) + ",\n" + ArmedEnemy() + (c.extra.empty() ? "" : ",\n" + c.extra), c.player);
    Steps(3);
    EXPECT_FLOAT_EQ(E().visionRange, 9 * c.visionPerk);
    EXPECT_EQ(E().isPlayerVisible, c.seen);
    if (c.seen) {
      EXPECT_TRUE(Near(E().lastPlayerPosition, c.player, 0.1f));
      EXPECT_FALSE(E().shouldPatrool);
    } else {
      EXPECT_TRUE(E().shouldPatrool) << "nothing seen: still on patrol";
    }
  }
  // A player gone from the level is seen no more.
  LoadHere(Room(16, 16) + ",\n" + ArmedEnemy(), {10, 6});
  Steps(3);
  // Sight has to be established first, or the false expected after the player is destroyed could
  // be just the starting value.
  ASSERT_TRUE(E().isPlayerVisible);
  Active().Destroy(Object("Player"));
  Steps(2);
  EXPECT_FALSE(E().isPlayerVisible);
}

TEST_F(EnemySightTest, EngagesFromAngerOfExactlyZeroPointFour) {
  struct Case {
    const char* what;
    const char* weapon;
    float anger;
    bool engaged;
  };
  // The largest float below 0.4f. Together with the cases at exactly 0.4f it pins the threshold as
  // inclusive: a change from >= to > would fail here.
  const float below = std::nextafter(0.4f, 0.0f);
  const Case cases[] = {
      {"a firearm just below 0.4 walks toward the player", "Pistol", below, false},
      {"a firearm at 0.4 stops, faces and fires", "Pistol", 0.4f, true},
      {"a melee weapon at 0.4 faces and runs at the player", "Bat", 0.4f, true},
  };
  const Vec2 player{10, 8};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool melee = std::string(c.weapon) == "Bat";
    LoadHere(Room(16, 10) + ",\n" + WeaponAt(c.weapon, "Gun", kEnemy) + ",\n" +
                 EnemyAt("E", kEnemy, R"("weapon": "#Gun", "canAttack": true)"),
             player);
    Steps(1);
    ASSERT_TRUE(E().isPlayerVisible);
    // Set only after a step in which the player was seen, since a tick without sight puts anger
    // back to 0.
    E().angerValue = c.anger;
    // The facing angle is measured from the Detector child, not from the enemy's centre, and is
    // taken before the step in which the enemy turns or walks.
    Vec3 eye = Object("E").transform().Find("Detector")->position();
    float toPlayer = FacingAngle(eye, {player.x, player.y, 0});
    Steps(1);
    Weapon& gun = WeaponNamed("Gun");
    EXPECT_EQ(Agent().isStopped(), c.engaged && !melee);
    // A shot clears canShoot, so a false value right after the step shows that the gun fired. The
    // bat at 0.4 is engaged as well, but must neither stop the agent nor clear the flag.
    EXPECT_EQ(!gun.canShoot, c.engaged && !melee) << "only an engaged firearm fires";
    if (!c.engaged || melee) {
      EXPECT_TRUE(Near(Agent().destination(), player, 0.2f));
    }
    if (c.engaged) {
      EXPECT_NEAR(engine::DeltaAngle(Object("E").transform().angle(), toPlayer), 0, 2);
    }
  }
}

TEST_F(EnemySightTest, AngerBuildsOneStepAtATimeAndAGlimpseOutOfSightResetsIt) {
  LoadHere(Room(16, 10) + ",\n" + ArmedEnemy() + ",\n" + Wall("Screen", {7, 6}, {0.5f, 12}), {10, 6});
  // The wall is 12 high around y = 6, so it spans y 0 to 12 and leaves no gap to look past in this
  // room. Switching it off gives a clear first moment of sight to time from.
  Object("Screen").SetActive(false);
  Steps(1);
  ASSERT_TRUE(E().isPlayerVisible);
  float firstSeen = Now();
  ASSERT_TRUE(StepUntil([] { return Agent().isStopped(); }, 2)) << "never engaged";
  // At 0.02 s a step, 0.4 s is 20 steps. The millisecond taken off absorbs float rounding in the
  // clock, and the upper bound leaves room for five more steps.
  EXPECT_GE(Now() - firstSeen, 0.4f - 0.001f) << "engaged sooner than 0.4 s after first sight";
  EXPECT_LE(Now() - firstSeen, 0.5f);

  Object("Screen").SetActive(true);
  Steps(2);
  EXPECT_FALSE(E().isPlayerVisible);
  EXPECT_FLOAT_EQ(E().angerValue, 0) << "a tick out of sight sets anger back to 0";
}

TEST_F(EnemySightTest, SeenWhileSearchingForAWeaponOnlyRecordsThePlayer) {
  // The gun is straight above the enemy and the player straight to its right, so the facing tells
  // the two goals apart: 90 degrees means the gun, 0 would mean the player.
  const Vec2 gun{4, 10}, player{10, 6};
  LoadHere(Room(16, 10) + ",\n" + WeaponAt("Pistol", "Gun", gun) + ",\n" + EnemyAt("E", kEnemy) + ",\n" +
               Wall("Screen", {7, 6}, {0.5f, 12}),
           player);
  Object("Screen").SetActive(false);
  Steps(3);
  // An enemy loaded without a weapon begins in the search state, which is the precondition for
  // what follows.
  ASSERT_TRUE(E().shouldSearchWeapon);
  E().angerValue = 5;  // however angry, it keeps heading for the weapon
  Steps(10);
  EXPECT_TRUE(E().isPlayerVisible);
  EXPECT_TRUE(Near(E().lastPlayerPosition, player, 0.1f));
  EXPECT_FALSE(E().shouldPatrool);
  EXPECT_TRUE(Near(Agent().destination(), gun, 0.1f));
  EXPECT_FALSE(Agent().isStopped());
  EXPECT_TRUE(SameAngle(Object("E").transform().angle(), 90)) << "faces its way to the weapon, not the player";

  Object("Screen").SetActive(true);  // sight lost while searching
  Steps(3);
  EXPECT_FALSE(E().isPlayerVisible);
  EXPECT_FALSE(E().isPlayerInvisibleCoroutineActive) << "no lost-sight timer while searching";
  EXPECT_TRUE(Near(Agent().destination(), gun, 0.1f));
}

TEST_F(EnemySightTest, LostSightTimerIsNeitherRestartedNorCancelled) {
  const Vec2 player{10, 6};
  LoadHere(Room(16, 10) + ",\n" + ArmedEnemy() + ",\n" + Wall("Screen", {7, 6}, {0.5f, 12}), player);
  Object("Screen").SetActive(false);
  Steps(2);
  ASSERT_TRUE(E().isPlayerVisible);
  Object("Screen").SetActive(true);
  Steps(1);
  // The clock is read after the step that lost sight, so the five seconds below count from the
  // start of the timer.
  float lost = Now();
  ASSERT_FALSE(E().isPlayerVisible);
  EXPECT_TRUE(E().isPlayerInvisibleCoroutineActive);
  EXPECT_TRUE(Near(Agent().destination(), player, 0.1f)) << "heads for where the player was last seen";
  EXPECT_FALSE(Agent().isStopped());

  // Steps up to t seconds after sight was lost and demands a running timer after each step. The
  // lambda returns nothing because ASSERT macros need a void function.
  auto until = [&](float t) {
    while (Now() < lost + t - 0.001f) {
      Steps(1);
      ASSERT_TRUE(E().isPlayerInvisibleCoroutineActive) << "timer ended early at " << Now() - lost;
    }
  };
  until(1);
  Object("Screen").SetActive(false);  // seen again: the timer runs on
  until(2);
  EXPECT_TRUE(E().isPlayerVisible);
  // A restart here, at 2 s, would push the end to about 7 s, while a cancel at the sighting at 1 s
  // would already have failed inside until(2).
  Object("Screen").SetActive(true);  // lost again: the timer is not restarted
  until(4);
  Object("Screen").SetActive(false);  // and seen again when it ends
  until(4.98f);
  // The timer has been shown to run up to 4.98 s, so this short wait catches its end within a few
  // steps of 5 s.
  ASSERT_TRUE(StepUntil([] { return !E().isPlayerInvisibleCoroutineActive; }, 0.1f));
  EXPECT_NEAR(Now() - lost, 5, 0.05f);
  EXPECT_TRUE(E().shouldPatrool) << "the timer's end sets patrol although the player is in sight";
  Steps(1);
  EXPECT_TRUE(E().isPlayerVisible);
  EXPECT_FALSE(E().shouldPatrool) << "the next sighting clears it again";
}

TEST_F(EnemySightTest, PatrolStartsAtPointOneAndLoops) {
  const Vec2 p0 = kEnemy, p1{10, 6}, p2{10, 9};
  LoadHere(Room(16, 10) + ",\n" + WeaponAt("Pistol", "Gun", kEnemy) + ",\n" +
               EnemyAt("E", kEnemy,
                       R"("weapon": "#Gun", "canAttack": false, "visionRange": 0.01, "patroolPoints": [)" + At(p0) +
                           ", " + At(p1) + ", " + At(p2) + "]"),
           {15, 2});
  Steps(1);
  EXPECT_EQ(E().currentPoint, 1);
  // Legs are told apart by the agent's destination, not by arrival. The first entry is the target
  // set in the first step.
  std::vector<Vec2> visited{Agent().destination().xy()};
  for (int i = 0; i < 1500 && visited.size() < 4; ++i) {
    Steps(1);
    Vec2 d = Agent().destination().xy();
    // Only a change against the last entry is recorded, so p1 can appear a second time and prove
    // the loop closes: p1, p2, p0, p1. The limit of 1500 steps is 30 s of walking.
    if (Vec2::Distance(d, visited.back()) > 0.01f) visited.push_back(d);
  }
  ASSERT_EQ(visited.size(), 4u);
  const Vec2 expected[] = {p1, p2, p0, p1};
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Vec2::Distance(visited[i], expected[i]) < 0.01f) << "leg " << i;
}

TEST_F(EnemySightTest, ASinglePatrolPointIsReturnedToWhenever) {
  const Vec2 home{10, 6};
  LoadHere(
      Room(16, 10) + ",\n" + WeaponAt("Pistol", "Gun", kEnemy) + ",\n" +
          EnemyAt("E", kEnemy,
                  R"("weapon": "#Gun", "canAttack": false, "visionRange": 0.01, "patroolPoints": [)" + At(home) + "]"),
      {15, 2});
  ASSERT_TRUE(StepUntil([&] { return Vec2::Distance(PositionOf("E"), home) < 0.5f; }, 6)) << "never got there";
  // Four units from home, so the wait below cannot be met at once and needs a second walk back.
  Place("E", kEnemy);  // pushed away after arriving
  Steps(2);
  EXPECT_TRUE(StepUntil([&] { return Vec2::Distance(PositionOf("E"), home) < 0.5f; }, 6)) << "did not come back";
}

// Legs walk or stand by the agent's speed; the body holds what is in hand,
// or walks and stands empty-handed.
TEST_F(EnemySightTest, AnimationFollowsTheWeaponAndTheWalk) {
  struct Case {
    const char* weapon;  // nullptr: unarmed, heading for the player's fists
    const char* body;
    const char* legs;
  };
  const Case cases[] = {
      {"Pistol", "enemy_pistolHold", "enemyLegs_idle"}, {"Rifle", "enemy_rifleHold", "enemyLegs_idle"},
      {"Bat", "meleeHold", "enemyLegs_idle"},           {"Knife", "meleeSmallHold", "enemyLegs_idle"},
      {nullptr, "enemy_walk", "enemyLegs_walk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon ? c.weapon : "unarmed");
    std::string armed = c.weapon ? WeaponAt(c.weapon, "Gun", kEnemy) + ",\n" : "";
    LoadHere(Room(16, 10) + ",\n" + armed +
                 EnemyAt("E", kEnemy,
                         std::string(c.weapon ? R"("weapon": "#Gun", )" : "") +
                             R"("canAttack": false, "visionRange": 0.01)"),
             {14, 8});
    // 0.3 s. The armed enemies are blind and have no patrol points given, so they stand, while the
    // unarmed one is on its way to a weapon.
    Steps(15);
    EXPECT_EQ(E().animator.Get()->currentState(), c.body);
    EXPECT_EQ(E().legsAnimator.Get()->currentState(), c.legs);
  }
}

TEST_F(EnemySightTest, StandingStillFacesHalfATurnUnlessEngaged) {
  // Four right and three up from the enemy: 5 units away, inside the normal range of 9, and at
  // about 37 degrees, well clear of the 180 expected while it is blind.
  const Vec2 player{8, 9};
  // Standing: its only patrol point is where it stands, the player out of range.
  LoadHere(Room(16, 10) + ",\n" + ArmedEnemy(R"("canAttack": false, "visionRange": 0.01)"), player);
  Steps(5);
  ASSERT_EQ(Agent().velocity(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(SameAngle(Object("E").transform().angle(), 180));

  // Engaged: stopped with a firearm, it faces the player.
  LoadHere(Room(16, 10) + ",\n" + ArmedEnemy(), player);
  ASSERT_TRUE(StepUntil([] { return Agent().isStopped(); }, 2));
  // A stopped agent and a velocity of zero are waited for separately, because the half turn
  // belongs to standing still. Only when both hold does the angle show that being engaged takes
  // precedence.
  ASSERT_TRUE(StepUntil([] { return Agent().velocity() == Vec3{0, 0, 0}; }, 2));
  Steps(1);
  Vec3 eye = Object("E").transform().Find("Detector")->position();
  EXPECT_NEAR(engine::DeltaAngle(Object("E").transform().angle(), FacingAngle(eye, {player.x, player.y, 0})), 0, 2);
}

}  // namespace
}  // namespace game::testing
