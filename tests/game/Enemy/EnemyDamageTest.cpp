// Enemy damage, stun, death and the contact attack on the player.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/Fists.h"
#include "game/Weapon/MeleeWeapon.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Hits are dealt by calling GetDamage directly, so the enemy is set up to do nothing by itself.
// The accessors look it up by name on each call, which keeps them valid when a test loads the
// level again for its next case.
class EnemyDamageTest : public LevelWorld {
 protected:
  static constexpr Vec2 kEnemy{4, 6};
  static Enemy& E() { return EnemyNamed("E"); }
  static engine::NavAgent& Agent() { return Get<engine::NavAgent>("E"); }
  static engine::Collider2D& Body() { return *E().enemyCollider.Get(); }
  static engine::Animator& Legs() { return *E().legsAnimator.Get(); }
  static engine::SpriteRenderer& Sprite() { return Get<engine::SpriteRenderer>("E"); }
  static const std::string& SpriteName() { return Sprite().sprite.path(); }
  // A standing enemy with 3 hp and a pistol, out of sight of the player.
  void LoadEnemy(const std::string& enemy = R"("hp": 3, "scoreReward": 150)") {
    // Sight of 0.01 and canAttack false keep the enemy passive, with the player far off at (15,
    // 2). The caller's fields go last in the enemy's JSON, and passing any replaces the default hp
    // and scoreReward together.
    LoadHere(Room(16, 10) + ",\n" + Manager() + ",\n" + WeaponAt("Pistol", "Gun", kEnemy) + ",\n" +
                 EnemyAt("E", kEnemy, R"("weapon": "#Gun", "canAttack": false, "visionRange": 0.01, )" + enemy),
             {15, 2});
    Steps(2);
    ASSERT_EQ(E().weapon.Get(), &WeaponNamed("Gun"));
  }
  // The link must be cut on both sides: the enemy holds no weapon, the gun knows no owner, and it
  // hangs under no parent, so it no longer moves with the body.
  static void ExpectDropped() {
    Weapon& gun = WeaponNamed("Gun");
    EXPECT_EQ(E().weapon.Get(), nullptr);
    EXPECT_FALSE(gun.OwnedByEnemy());
    EXPECT_EQ(gun.EnemyOwner(), nullptr);
    EXPECT_EQ(gun.transform().parent(), nullptr);
  }
  // The first death sprite also shows during a stun, so the sprite alone does not prove a death.
  // What tells them apart is isKilled and the disabled Enemy and collider; a stunned body keeps
  // its collider as a trigger.
  static void ExpectDeadBody() {
    EXPECT_TRUE(E().isKilled);
    EXPECT_FALSE(E().enabled());
    EXPECT_FALSE(Agent().enabled());
    EXPECT_FALSE(Body().enabled());
    EXPECT_FALSE(E().animator.Get()->enabled());
    EXPECT_FALSE(Legs().enabled());
    EXPECT_TRUE(Sprite().sprite == LinkHolder::EnemyDeathSprites.at(0)) << SpriteName();
  }
};

TEST_F(EnemyDamageTest, DamageAgainstHitPoints) {
  struct Case {
    const char* what;
    int damage;
    bool killed;
    int hpLeft;
  };
  // Each case starts from 3 hp. The result is not clamped at zero: 3 - 7 leaves -4. A hit of 0
  // still stuns and disarms.
  const Case cases[] = {
      {"damage equal to hp kills without a stun", 3, true, 0},
      {"damage beyond hp kills", 7, true, -4},
      {"hp - 1 stuns and leaves 1", 2, false, 1},
      {"0 damage stuns and takes nothing", 0, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads a fresh level for each case, which is why both lethal cases can expect exactly one
    // kill and 150 points.
    LoadEnemy();
    Fists* fists = WeaponManager::Fists.Get();
    ASSERT_NE(fists, nullptr);
    E().GetDamage(c.damage, fists);
    EXPECT_EQ(E().hp, c.hpLeft);
    EXPECT_EQ(E().causeOfDeath.Get(), fists);
    EXPECT_EQ(E().isStunned, !c.killed);
    ExpectDropped();
    if (c.killed) {
      ExpectDeadBody();
      EXPECT_EQ(Level().enemiesKilled, 1);
      EXPECT_EQ(ScoreCounter::Score(), 150);
      continue;
    }
    // Knocked down: bodies pass through, nothing moves or animates.
    EXPECT_FALSE(E().isKilled);
    EXPECT_TRUE(Body().isTrigger());
    EXPECT_FALSE(Agent().enabled());
    EXPECT_FALSE(Legs().enabled());
    EXPECT_TRUE(Sprite().sprite == LinkHolder::EnemyDeathSprites.at(0)) << SpriteName();
    EXPECT_EQ(Level().enemiesKilled, 0);
    Steps(98);  // 1.96 s
    EXPECT_TRUE(E().isStunned);
    // A step is 0.02 s, so 102 steps make 2.04 s. The two checks bracket the 2 s stun between 1.96
    // and 2.04 s.
    Steps(4);
    EXPECT_FALSE(E().isStunned) << "up again after 2 s";
    EXPECT_FALSE(Body().isTrigger());
    EXPECT_TRUE(Agent().enabled());
    EXPECT_TRUE(Legs().enabled());
    EXPECT_TRUE(E().animator.Get()->enabled());
    EXPECT_FALSE(Sprite().sprite == LinkHolder::EnemyDeathSprites.at(0)) << "its own look again";
    Steps(1);
    EXPECT_TRUE(E().shouldSearchWeapon) << "up unarmed, it looks for a weapon";
  }
}

TEST_F(EnemyDamageTest, HitsDuringAStunNeitherExtendItNorStunAgain) {
  LoadEnemy(R"("hp": 5)");
  E().GetDamage(1, nullptr);
  Steps(50);
  // Lands 1 s into the stun. It still costs a hit point (5 - 1 - 1 = 3), but if it restarted the
  // wait, the enemy would be down until 3 s and fail the check at 2.04 s.
  E().GetDamage(1, nullptr);
  EXPECT_EQ(E().hp, 3);
  Steps(52);  // 2.04 s after the first hit
  EXPECT_FALSE(E().isStunned);
  EXPECT_FALSE(Body().isTrigger());
  // Now 3.24 s after the first hit: past the end of a stun counted from the second hit, and still
  // inside one that had been put off until the first was over.
  Steps(60);
  EXPECT_FALSE(E().isStunned) << "the second hit started no stun of its own";
  EXPECT_TRUE(Agent().enabled());
}

TEST_F(EnemyDamageTest, ALethalHitDuringAStunLeavesTheBodyAsDeathLeftIt) {
  LoadEnemy();
  E().GetDamage(1, nullptr);
  Steps(25);
  Weapon& gun = WeaponNamed("Gun");
  E().GetDamage(2, &gun);
  EXPECT_EQ(E().causeOfDeath.Get(), &gun) << "the weapon of the last hit, whoever holds it";
  ExpectDeadBody();
  // 125 steps, or 2.5 s, after the first hit. Getting up normally turns the agent, the animators
  // and the sprite back to those of a living enemy, and none of that may happen to a corpse.
  Steps(100);  // the stun's wait ends
  EXPECT_FALSE(E().isStunned);
  ExpectDeadBody();
  EXPECT_EQ(Level().enemiesKilled, 1);
  // A body can be hit again, but the kill and its score count once.
  E().GetDamage(5, nullptr);  // a second lethal hit
  EXPECT_EQ(Level().enemiesKilled, 1);
  EXPECT_EQ(ScoreCounter::Score(), 150);
}

TEST_F(EnemyDamageTest, ADeathScoresAtTheBodyAndLeavesBloodBeneathIt) {
  LoadEnemy();
  // Moves the enemy about 3 units from where it was loaded, so a label or pool placed at the
  // starting point would fail the distance checks.
  Place("E", {7, 5});
  Steps(1);
  E().GetDamage(3, nullptr);
  EXPECT_EQ(ScoreCounter::Score(), 150);
  engine::GameObject* label = nullptr;
  // Labels already marked for destruction are skipped, since they can still be listed in the
  // scene.
  for (engine::Transform* t : Active().FindAll<engine::Transform>())
    if (t->gameObject().name() == "ScoreLabel" && !t->gameObject().destroying()) label = &t->gameObject();
  ASSERT_NE(label, nullptr);
  EXPECT_LT(Vec2::Distance(label->transform().position().xy(), PositionOf("E")), 0.05f);
  engine::Transform* pool = nullptr;
  for (engine::Transform* child : Object("E").transform().children())
    if (child->gameObject().name() == "BloodPool") pool = child;
  ASSERT_NE(pool, nullptr);
  auto* poolSprite = pool->gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(poolSprite, nullptr);
  // One below the body's order, so the blood is drawn under it.
  EXPECT_EQ(poolSprite->sortingOrder, Sprite().sortingOrder - 1);
  EXPECT_LT(Vec2::Distance(pool->position().xy(), PositionOf("E")), 0.05f);
  Steps(30);
  EXPECT_EQ(Named("E"), 1) << "the body stays";
}

// A melee kill plays the weapon's kill sound on a one-shot copy, gone 2 s
// later; a firearm's kill plays none.
TEST_F(EnemyDamageTest, AMeleeKillPlaysItsKillSoundOnce) {
  const std::pair<const char*, bool> cases[] = {{"Bat", true}, {"Knife", true}, {"Pistol", false}};
  for (auto [weapon, sounds] : cases) {
    SCOPED_TRACE(weapon);
    // The weapon lies on the floor and the enemy is unarmed: the sound depends only on the weapon
    // passed to GetDamage, not on who holds it.
    LoadHere(
        Room(16, 10) + ",\n" + Manager() + ",\n" +
            R"({ "name": "Sounds", "components": [ { "type": "SoundSystem", "fxPrefab": "@templates/KillSound.json" } ] },)" +
            "\n" + WeaponAt(weapon, "Cause", {12, 2}) + ",\n" +
            EnemyAt("E", kEnemy, R"("canAttack": false, "visionRange": 0.01)"),
        {15, 2});
    Steps(2);
    Weapon& cause = WeaponNamed("Cause");
    E().GetDamage(99, &cause);
    Steps(1);
    std::vector<engine::AudioSource*> playing;
    for (engine::AudioSource* a : Active().FindAll<engine::AudioSource>())
      if (a->gameObject().name() == "KillSound" && !a->gameObject().destroying()) playing.push_back(a);
    // Stops the test on a wrong count, so that playing[0] below exists. The pistol case leaves the
    // loop next, which also keeps the cast to MeleeWeapon to the bat and the knife.
    ASSERT_EQ(playing.size(), sounds ? 1u : 0u);
    if (!sounds) continue;
    EXPECT_TRUE(playing[0]->isPlaying());
    EXPECT_TRUE(playing[0]->clip == static_cast<MeleeWeapon&>(cause).KillSound());
    // With the step above this makes 102 steps, 2.04 s after the kill.
    Steps(101);
    EXPECT_EQ(Named("KillSound"), 0) << "the copy is gone after 2 s";
  }
}

class EnemyContactTest : public LevelWorld {
 protected:
  static Enemy& E() { return EnemyNamed("E"); }
  static PlayerController& Player() { return Get<PlayerController>("Player"); }
  // The enemy walks its patrol straight into the player; sight is off, so
  // only the contact can strike. The player has 5 hit points.
  void Walk(const char* weapon) {
    Perks perks;
    perks.hp = 5;
    // The perks have to be stored before LoadHere sets up the level with its player, or the 5 hit
    // points would come too late.
    StorePerks(perks);
    const Vec2 player{9, 6};
    // With a null weapon both the weapon object and the enemy's link to it are left out, which
    // gives the unarmed case.
    std::string armed = weapon ? WeaponAt(weapon, "Gun", {5, 6}) + ",\n" : "";
    LoadHere(Room(16, 10) + ",\n" + Manager("", player) + ",\n" + armed +
                 EnemyAt("E", {5, 6},
                         std::string(weapon ? R"("weapon": "#Gun", )" : "") +
                             R"("canAttack": true, "visionRange": 0.01, "patroolPoints": [[5, 6], [9, 6]])"),
             player);
  }
  // Frames until the two bodies touch; false when they never do.
  static bool UntilContact() {
    // The centres start 4 units apart and count as touching below 0.72. The caller asserts the
    // result, because the timings that follow mean nothing without a contact.
    return StepUntil([] { return Vec2::Distance(PositionOf("E"), PositionOf("Player")) < 0.72f; }, 4);
  }
};

TEST_F(EnemyContactTest, StrikesOneTenthOfASecondAfterTouching) {
  struct Case {
    const char* what;
    const char* weapon;
    // Runs at the moment of contact, before any further step. Left empty, it tests as false, and
    // the case plays out undisturbed.
    std::function<void()> meanwhile;  // within the 0.1 s
    bool playerDies;
    bool weaponUsed;
  };
  const Case cases[] = {
      {"a melee weapon kills the player outright", "Bat", {}, true, true},
      {"a firearm fires at point-blank range", "Pistol", {}, false, true},
      {"an enemy killed meanwhile does not strike", "Bat", [] { E().GetDamage(99, nullptr); }, false, false},
      {"an enemy disarmed meanwhile does not strike", "Bat", [] { WeaponNamed("Gun").Drop(); }, false, false},
      {"an enemy stunned meanwhile does not strike", "Bat", [] { E().GetDamage(0, nullptr); }, false, false},
      {"nobody strikes a dead player", "Pistol", [] { Player().Kill(); }, true, false},
      {"an unarmed enemy only turns", nullptr, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Walk(c.weapon);
    ASSERT_TRUE(UntilContact());
    if (c.meanwhile) c.meanwhile();
    Steps(2);  // 0.04 s
    // Only undisturbed cases are checked here: in the one that kills the player, isDeath is
    // already true without a strike.
    if (!c.meanwhile) {
      EXPECT_FALSE(Player().isDeath) << "struck too early";
      if (c.weapon) {
        EXPECT_TRUE(WeaponNamed("Gun").canShoot) << "swung or fired too early";
      }
    }
    // 8 steps since contact, 0.16 s, so the strike due at 0.1 s falls between the two sets of
    // checks.
    Steps(6);  // 0.16 s
    EXPECT_EQ(Player().isDeath, c.playerDies);
    if (c.weapon) {
      Weapon& w = WeaponNamed("Gun");
      // canShoot turning false is the trace of a swing or shot. It also shows that a weapon
      // dropped, or held by a stunned or dead enemy, was not used.
      EXPECT_EQ(!w.canShoot, c.weaponUsed) << "the weapon's swing or shot";
    }
    if (c.weapon && std::string(c.weapon) == "Pistol" && !c.meanwhile) {
      // Of 5 hit points, the shot may take 2 at most.
      EXPECT_GE(Player().HP(), 3) << "a firearm's touch does not kill outright";
    }
  }
}

}  // namespace
}  // namespace game::testing
