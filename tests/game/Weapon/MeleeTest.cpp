// Melee weapons and fists: the cooldown perk, the player's swing and its
// hit area, an enemy's swing, and the alternating punches.
#include <string>

#include "engine/render/Animator.h"
#include "game/Player/Interactor.h"
#include "game/Weapon/Fists.h"
#include "game/Weapon/MeleeCollider.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Tests run in a 16 by 10 room with the player at (8, 6). The lookups go by object name in the
// scene that is active at the time of the call, so a reference taken before a reload must not be
// used after it.
class MeleeTest : public LevelWorld {
 protected:
  static constexpr Vec2 kPlayer{8, 6};
  static MeleeWeapon& Melee(const std::string& name) { return Get<MeleeWeapon>(name); }
  static std::string BodyState() { return Get<engine::Animator>("Player").currentState(); }
  // Areas already marked for destruction are left out, because the search can still return them.
  // The negated flag adds 1 for a live area and 0 for a dying one.
  static int HitAreas() {
    int n = 0;
    for (MeleeCollider* c : Active().FindAll<MeleeCollider>()) n += !c->gameObject().destroying();
    return n;
  }
  // Returns the first live area, or null when no swing is under way, so a test asserts on it
  // before reading its fields.
  static MeleeCollider* HitArea() {
    for (MeleeCollider* c : Active().FindAll<MeleeCollider>())
      if (!c->gameObject().destroying()) return c;
    return nullptr;
  }
  void LoadWith(const std::string& objects) {
    // The separator is added only when there are extra objects, because an empty string after it
    // would leave a stray comma in the JSON list.
    LoadHere(Room(16, 10) + ",\n" + Manager("", kPlayer) + (objects.empty() ? "" : ",\n" + objects), kPlayer);
    Steps(1);
  }
  // A target enemy with plenty of hit points, armed so that it stays put.
  static std::string Target(Vec2 at) {
    // The gun must be in the scene under the id that the enemy's "weapon" field refers to. With
    // 100 hit points the target survives repeated hits of 3, so the tests can read the loss from
    // hp.
    return WeaponAt("Pistol", "TargetGun", at) + ",\n" +
           EnemyAt("T", at, R"("weapon": "#TargetGun", "hp": 100, "canAttack": false, "visionRange": 0.01)");
  }
};

// With the perk on, the factor is the bought value capped at 1. With it off, the base value is
// used uncapped, so 1.5 lengthens the cooldown.
TEST_F(MeleeTest, TheCooldownPerkShortensMeleeCooldownsOnly) {
  struct Case {
    const char* what;
    bool on;
    float base, bought;
    float cooldown;
  };
  const Case cases[] = {
      {"switched on at 0.5 halves it", true, 1, 0.5f, 0.5f},
      {"switched on at 1.5 is capped at 1", true, 1, 1.5f, 1},
      {"switched off applies the first level's stat, even above 1", false, 1.5f, 0.5f, 1.5f},
      {"switched off at 0.8", false, 0.8f, 0.2f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Perks perks;
    perks.cooldownOn = c.on;
    perks.cooldownBase = c.base;
    perks.cooldown = c.bought;
    // The perks go into the store before the level loads, since the bat's cooldown is checked
    // right after loading.
    StorePerks(perks);
    // A listed cooldown of 1 makes the result equal to the factor itself, so the table's last
    // column can be compared directly.
    LoadWith(WeaponAt("Bat", "Bat", {3, 3}, R"("MeleeWeapon": { "shootingCooldown": 1 })"));
    EXPECT_FLOAT_EQ(Melee("Bat").shootingCooldown, c.cooldown);
    EXPECT_FLOAT_EQ(WeaponManager::Fists.Get()->shootingCooldown, 0.25f) << "the fists take no perk";
    // A copy made during the level (as a checkpoint gives the carried weapon back) takes the perk once.
    engine::GameObject& copy = Active().Instantiate(Object("Bat"), {5, 5}, engine::Quat::Identity());
    Steps(1);
    // Applying the perk a second time would show here: 0.5 would become 0.25, and 1.5 would become
    // 2.25.
    EXPECT_FLOAT_EQ(copy.GetComponent<MeleeWeapon>()->shootingCooldown, c.cooldown);
  }
}

TEST_F(MeleeTest, APlayersSwingPlaysItsAnimationAndLeavesAHitAreaForItsDuration) {
  struct Case {
    const char* what;
    std::string weapon;
    const char* animation;  // nullptr: the body animation is left alone
  };
  const Case cases[] = {
      {"a bat", WeaponAt("Bat", "W", {3, 3}), "meleeHit"},
      {"a knife", WeaponAt("Knife", "W", {3, 3}), "meleeSmallHit"},
      {"a melee weapon of another type", WeaponAt("Bat", "W", {3, 3}, R"("MeleeWeapon": { "weaponType": "pistol" })"),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadWith(c.weapon);
    MeleeWeapon& w = Melee("W");
    w.Interact();
    ASSERT_EQ(WeaponManager::currentWeapon.Get(), &w);
    // Taking the weapon may change the body's pose, so the pose is read after two steps. The third
    // case compares against it to prove that the swing left it alone.
    Steps(2);
    std::string before = BodyState();
    w.Shoot();
    EXPECT_TRUE(MeleeWeapon::isAttacking);
    EXPECT_FALSE(w.canShoot);
    EXPECT_EQ(BodyState(), c.animation ? c.animation : before);
    MeleeCollider* area = HitArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->transform().parent(), &Object("Player").transform()) << "moves and turns with the player";
    EXPECT_EQ(area->damage, w.damage);
    EXPECT_EQ(area->weapon.Get(), &w);
    Vec3 socket = LinkHolder::WeaponSocket.Get()->position();
    EXPECT_LT(Vec2::Distance(area->transform().position().xy(), socket.xy() + w.attackAreaOffset), 0.05f);
    w.Shoot();  // during the swing: ignored
    EXPECT_EQ(HitAreas(), 1);
    // Read without a step after the swing began, so it marks the exact expected end. The tolerance
    // of 0.03 below allows for a step of 0.02 s.
    float swingEnds = Now() + w.attackDuration;
    ASSERT_TRUE(StepUntil([] { return !MeleeWeapon::isAttacking; }, 1));
    EXPECT_NEAR(Now(), swingEnds, 0.03f);
    EXPECT_EQ(HitAreas(), 0);
    // The cooldown follows the swing and does not overlap it. The weapon is ready again only after
    // attackDuration plus shootingCooldown, which the last check measures.
    EXPECT_FALSE(w.canShoot) << "cooling down";
    ASSERT_TRUE(StepUntil([&] { return w.canShoot; }, 2));
    EXPECT_NEAR(Now(), swingEnds + w.shootingCooldown, 0.03f);
  }
}

// The swing belongs to the hit area and the shared attack flag, not to holding the bat. It is
// dropped 3 steps in, and 15 more steps bring the time to 0.36 s, past the swing's end.
TEST_F(MeleeTest, DroppingMidSwingLetsTheSwingFinish) {
  LoadWith(WeaponAt("Bat", "W", {3, 3}));
  MeleeWeapon& w = Melee("W");
  w.Interact();
  Steps(1);
  w.Shoot();
  Steps(3);
  w.Drop();
  EXPECT_EQ(HitAreas(), 1);
  EXPECT_TRUE(MeleeWeapon::isAttacking);
  Steps(15);
  EXPECT_EQ(HitAreas(), 0);
  EXPECT_FALSE(MeleeWeapon::isAttacking);
}

TEST_F(MeleeTest, AnEnemyEnteringTheHitAreaTwiceIsHurtTwice) {
  const Vec2 inside{9.2f, 5.8f}, outside{12, 3};
  // The swing is stretched to 2 s so that both entries fall within it: the steps after the blow
  // add up to 11, or 0.22 s.
  LoadWith(WeaponAt("Bat", "W", {3, 3}, R"("MeleeWeapon": { "attackDuration": 2 })") + ",\n" + Target(outside));
  MeleeWeapon& w = Melee("W");
  w.Interact();
  Steps(1);
  w.Shoot();
  // The area exists for two steps before the target arrives, so the first hit comes from an entry
  // and not from an overlap at the start.
  Steps(2);
  Place("T", inside);
  Steps(3);
  EXPECT_EQ(EnemyNamed("T").hp, 97);
  // The target must be stepped while outside, or moving it back would not count as a new entry.
  // Hit points go from 100 to 97 and then to 94.
  Place("T", outside);
  Steps(3);
  Place("T", inside);
  Steps(3);
  EXPECT_EQ(EnemyNamed("T").hp, 94) << "a second entry, a second hit (the stunned body is a trigger now)";
  // The field names the weapon that last hurt the enemy, and it is set while the enemy is still
  // alive.
  EXPECT_EQ(EnemyNamed("T").causeOfDeath.Get(), &w);
}

TEST_F(MeleeTest, AnEnemyStandingInTheAreaFromTheStartIsHurtOnce) {
  LoadWith(WeaponAt("Bat", "W", {3, 3}, R"("MeleeWeapon": { "attackDuration": 1 })") + ",\n" + Target({9.2f, 5.8f}));
  MeleeWeapon& w = Melee("W");
  w.Interact();
  Steps(1);
  w.Shoot();
  // These 60 steps last 1.2 s and outlive the 1 s swing. Staying inside costs one hit of 3, not
  // one per step.
  Steps(60);
  EXPECT_EQ(EnemyNamed("T").hp, 97);
}

// Which hand comes next is remembered across other weapons: after left, right, left and a bat's
// swing, the next punch is the right.
TEST_F(MeleeTest, PunchesAlternateAcrossTheLevel) {
  LoadWith(WeaponAt("Bat", "Bat", {3, 3}));
  Fists& fists = *WeaponManager::Fists.Get();
  // Waiting for canShoot also lets the last punch's area go, so the count of 1 is the new one. The
  // state is read before a step can move the animation on.
  auto punch = [&] {
    EXPECT_TRUE(StepUntil([&] { return fists.canShoot; }, 2));
    fists.Shoot();
    std::string state = BodyState();
    EXPECT_EQ(HitAreas(), 1);
    return state;
  };
  EXPECT_EQ(punch(), "player_punch_left");
  EXPECT_EQ(punch(), "player_punch_right");
  EXPECT_EQ(punch(), "player_punch_left");
  // A bat taken, swung and dropped in between changes nothing.
  StepUntil([] { return !MeleeWeapon::isAttacking; }, 1);
  MeleeWeapon& bat = Melee("Bat");
  bat.Interact();
  Steps(1);
  bat.Shoot();
  StepUntil([] { return !MeleeWeapon::isAttacking; }, 1);
  bat.Drop();
  EXPECT_EQ(BodyState(), "player_idle");
  EXPECT_EQ(punch(), "player_punch_right");
}

// What a swing reaches is not offered for pick-up: after punching beside a
// pistol, F still takes it.
TEST_F(MeleeTest, ASwingLeavesThePickUpAsItWas) {
  // The pistol lies 0.6 from the player and the rifle 1.3, so there is a farther weapon that the
  // button could wrongly take.
  LoadWith(WeaponAt("Pistol", "Pistol", kPlayer + Vec2{0.6f, 0}) + ",\n" +
           WeaponAt("Rifle", "Far", kPlayer + Vec2{1.3f, 0}));
  Steps(2);
  Fists& fists = *WeaponManager::Fists.Get();
  ASSERT_TRUE(StepUntil([&] { return fists.canShoot; }, 2));
  fists.Shoot();
  // The area has to be gone, and two more steps run, before the button is pressed, so that the
  // check sees what the swing left behind.
  ASSERT_TRUE(StepUntil([] { return HitAreas() == 0; }, 1));
  Steps(2);
  Get<Interactor>("Player").InteractButton();  // as F does
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), &Get<Weapon>("Pistol"));
}

TEST_F(MeleeTest, AnEnemysSwingOnlyAnimatesAndEndsInTheHoldPose) {
  LoadWith(WeaponAt("Bat", "EB", {12, 6}) + ",\n" +
           EnemyAt("S", {12, 6}, R"("weapon": "#EB", "canAttack": false, "visionRange": 0.01)"));
  MeleeWeapon& bat = Melee("EB");
  // The enemy gets the bat through its "weapon" reference. Without that ownership, Shoot would not
  // take the enemy's path.
  ASSERT_TRUE(bat.OwnedByEnemy());
  bat.Shoot();
  EXPECT_TRUE(EnemyNamed("S").isMeleeAttacking);
  EXPECT_EQ(EnemyNamed("S").Animator()->currentState(), "meleeHit");
  EXPECT_EQ(HitAreas(), 0);
  // The shared flag stands for the player's swing only. An enemy keeps its own isMeleeAttacking,
  // so its blow cannot block the player's.
  EXPECT_FALSE(MeleeWeapon::isAttacking);
  Steps(5);
  EXPECT_EQ(EnemyNamed("S").Animator()->currentState(), "meleeHit") << "the hold animation waits for the swing";
  Steps(15);  // past the swing's 0.25 s
  EXPECT_FALSE(EnemyNamed("S").isMeleeAttacking) << "the swing is over";
  EXPECT_EQ(EnemyNamed("S").Animator()->currentState(), "meleeHold") << "back to the hold pose";
}

}  // namespace
}  // namespace game::testing
