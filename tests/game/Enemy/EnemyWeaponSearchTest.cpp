// An unarmed enemy's search for the nearest free weapon by nav-mesh path
// length, the path length itself, and the pick-up by touch.
#include <functional>
#include <string>

#include "engine/navigation/NavAgent.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Places an unarmed enemy E among weapons whose straight distance, path length, list order and
// owner favour different choices, and checks which one it heads for and which one it takes. The
// choice is read from the agent's destination after a step, and path lengths are also measured
// directly through CalculatePathLength. The order of weapons in a level's text matters, since
// equal paths are decided by their index in LinkHolder::Weapons. For a pick-up, a weapon or the
// enemy is placed within touch, and the following steps let the contact take effect.
class EnemyWeaponSearchTest : public LevelWorld {
 protected:
  static constexpr Vec2 kEnemy{6, 6};
  static Enemy& E() { return EnemyNamed("E"); }
  static engine::NavAgent& Agent() { return Get<engine::NavAgent>("E"); }
  static bool Near(Vec2 a, Vec2 b, float eps = 0.05f) { return Vec2::Distance(a, b) < eps; }
  // Entries whose weapon is gone give null and are passed over, but still count towards the index.
  // The result is -1 when no living weapon has the name.
  static int IndexOf(const std::string& name) {
    for (size_t i = 0; i < LinkHolder::Weapons.size(); ++i)
      if (Weapon* w = LinkHolder::Weapons[i].Get())
        if (w->gameObject().name() == name) return static_cast<int>(i);
    return -1;
  }
  // A closed box of walls around `at`: nothing outside has a path in.
  static std::string Sealed(Vec2 at) {
    // The walls are centred 1 unit from `at`, 0.4 thick and 2.4 long, so they overlap at the
    // corners and enclose a space of 1.6 by 1.6. A weapon inside must lie within 0.8 of the centre
    // on both axes.
    return Wall("SealN", {at.x, at.y + 1}, {2.4f, 0.4f}) + ",\n" + Wall("SealS", {at.x, at.y - 1}, {2.4f, 0.4f}) +
           ",\n" + Wall("SealW", {at.x - 1, at.y}, {0.4f, 2.4f}) + ",\n" +
           Wall("SealE", {at.x + 1, at.y}, {0.4f, 2.4f});
  }
  // A level with the unarmed enemy E at kEnemy and the player far away.
  void LoadSearch(const std::string& objects) {
    // The tiny vision range keeps sight of the player from interfering with the search.
    LoadHere(Room(16, 10) + ",\n" + EnemyAt("E", kEnemy, R"("visionRange": 0.01)") + ",\n" + objects, {16, 1.5f});
  }
};

TEST_F(EnemyWeaponSearchTest, ChoosesTheWeaponWithTheShortestPath) {
  struct Case {
    const char* what;
    std::string objects;
    std::function<void()> before;
    const char* chosen;
  };
  // In the first case the pistol is 4 units away in a straight line and the bat 4.5, but the
  // partition spans y 3 to 11, and the way round its lower end is about 7.5, so the bat wins. The
  // tie cases put both weapons 3 units away and swap only their order in the list.
  const Case cases[] = {
      {"the shorter path wins over the nearer weapon behind a wall",
       WeaponAt("Pistol", "Near", {10, 6}) + ",\n" + Wall("Partition", {8, 7}, {0.6f, 8}) + ",\n" +
           WeaponAt("Bat", "Open", {6, 1.5f}),
       {},
       "Open"},
      {"a weapon without a path is no candidate",
       WeaponAt("Bat", "Locked", {14, 9}) + ",\n" + WeaponAt("Pistol", "Open", {12, 3}) + ",\n" + Sealed({14, 9}),
       {},
       "Open"},
      {"an equal length goes to the lower index (right listed first)",
       WeaponAt("Pistol", "Right", {9, 6}) + ",\n" + WeaponAt("Bat", "Left", {3, 6}),
       {},
       "Right"},
      {"an equal length goes to the lower index (left listed first)",
       WeaponAt("Bat", "Left", {3, 6}) + ",\n" + WeaponAt("Pistol", "Right", {9, 6}),
       {},
       "Left"},
      {"a weapon destroyed since the level started is passed over",
       WeaponAt("Pistol", "Gone", {7, 6}) + ",\n" + WeaponAt("Bat", "Far", {12, 6}),
       [] { Active().Destroy(Object("Gone")); }, "Far"},
      {"a weapon whose enemy owner is gone is free",
       WeaponAt("Pistol", "Orphan", {8, 6}, R"("Weapon": { "ownedByEnemy": true, "enemyOwner": "#Ghost" })") + ",\n" +
           EnemyAt("Ghost", {14, 2}, R"("visionRange": 0.01)") + ",\n" + WeaponAt("Bat", "Far", {12, 9}),
       [] { Active().Destroy(Object("Ghost")); }, "Orphan"},
      {"a weapon in another enemy's hand is not free",
       WeaponAt("Pistol", "Held", {8, 6}) + ",\n" +
           EnemyAt("Holder", {8, 6}, R"("weapon": "#Held", "canAttack": false, "visionRange": 0.01)") + ",\n" +
           WeaponAt("Bat", "Far", {14, 9}),
       {},
       "Far"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSearch(c.objects);
    // Runs after loading and before the first step, so the enemy's search meets a weapon or owner
    // that is already destroyed. An empty function counts as false and is skipped.
    if (c.before) c.before();
    Steps(1);
    EXPECT_TRUE(E().shouldSearchWeapon);
    EXPECT_FALSE(E().shouldPatrool);
    EXPECT_TRUE(Near(Agent().destination().xy(), PositionOf(c.chosen), 0.1f))
        << "heading for " << Agent().destination().x << ", " << Agent().destination().y;
  }
}

TEST_F(EnemyWeaponSearchTest, WeaponsOutOfReachDoNotHoldItUp) {
  // Two weapons locked away (as on another floor), listed first, and one it can walk to.
  LoadSearch(WeaponAt("Bat", "LockedA", {13.6f, 8.6f}) + ",\n" + WeaponAt("Pistol", "LockedB", {14.4f, 9.4f}) + ",\n" +
             WeaponAt("Pistol", "Open", {11, 3}) + ",\n" + Sealed({14, 9}));
  // Four seconds, enough to walk the 5.8 units to Open and pick it up. The test asks for the
  // weapon in hand, not just for the right destination.
  Steps(200);
  EXPECT_EQ(E().weapon.Get(), &Get<Weapon>("Open"));
  EXPECT_FALSE(E().shouldSearchWeapon);
}

TEST_F(EnemyWeaponSearchTest, TiesAreExactlyEqualPaths) {
  // The tie cases above mean something only if both paths measure the same.
  LoadSearch(WeaponAt("Pistol", "Right", {9, 6}) + ",\n" + WeaponAt("Bat", "Left", {3, 6}));
  float left = -1, right = -1;
  // Asserted because both lengths start at -1 and would compare equal if neither had been
  // measured.
  ASSERT_TRUE(E().CalculatePathLength({3, 6, 0}, left));
  ASSERT_TRUE(E().CalculatePathLength({9, 6, 0}, right));
  EXPECT_FLOAT_EQ(left, right);
  EXPECT_NEAR(left, 3, 0.01f);
  // The list keeps the order of the level text, which is what makes "listed first" in the tie
  // cases mean a lower index.
  EXPECT_LT(IndexOf("Right"), IndexOf("Left"));
}

TEST_F(EnemyWeaponSearchTest, WithNoFreeWeaponItHeadsForTheFirstOfTheList) {
  LoadSearch(WeaponAt("Pistol", "Held", {12, 8}) + ",\n" +
             EnemyAt("Holder", {12, 8}, R"("weapon": "#Held", "canAttack": false, "visionRange": 0.01)"));
  Steps(1);
  ASSERT_FALSE(LinkHolder::Weapons.empty());
  Weapon* first = LinkHolder::Weapons.front().Get();
  ASSERT_NE(first, nullptr);
  // Whichever weapon leads the list, it must be in someone's hand, or the enemy would be heading
  // for it as a free weapon and the fallback would go untested.
  EXPECT_TRUE(first->OwnedByPlayer() || first->OwnedByEnemy());
  EXPECT_TRUE(E().shouldSearchWeapon);
  EXPECT_TRUE(Near(Agent().destination().xy(), first->transform().position().xy(), 0.3f));
}

TEST_F(EnemyWeaponSearchTest, NoWeaponLeftAtAllSetsNoDestination) {
  // A level whose only weapons are gone (no player fists either).
  Load(R"({ "scene": "Bare", "objects": [ )" + Room(16, 10) + R"(,
    { "id": "level", "name": "Level", "components": [
      { "type": "LinkHolder", "playerPosition": "#target", "enemyDeathSprites": ["@sprites/enemy/corpse_0.png"],
        "bloodSprites": ["@sprites/effects/blood_0.png"], "bloodRenderer": "@templates/BloodPool.json" } ] },
    { "id": "target", "name": "Target", "position": [15, 2] },
    )" +
       WeaponAt("Pistol", "Only", {10, 6}) + ",\n" + EnemyAt("E", kEnemy, R"("visionRange": 0.01)") + "] }");
  // Destroyed after loading, so the enemy starts in a level that had a weapon and then searches a
  // list with no living entry.
  Active().Destroy(Object("Only"));
  Steps(3);
  EXPECT_TRUE(E().shouldSearchWeapon);
  EXPECT_FALSE(Agent().hasPath());
  EXPECT_TRUE(Near(PositionOf("E"), kEnemy, 0.05f));
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(EnemyWeaponSearchTest, PathLengthMeasuresTheNavMeshPath) {
  LoadSearch(Wall("Partition", {8, 7}, {0.6f, 8}) + ",\n" + Sealed({14, 9}));
  struct Case {
    const char* what;
    Vec3 target;
    bool found;
    float min, max;
  };
  // The partition covers x 7.7 to 8.3 and ends at y = 3. Hugging its corners takes 3.45 + 0.6 +
  // 3.45 = 7.5, the lower bound, whereas the straight line would be only 4. For the sealed box
  // both bounds are 0: a failed search must still write the length.
  const Case cases[] = {
      {"its own position", {6, 6, 0}, true, 0, 0.01f},
      {"in the open", {6, 2, 0}, true, 3.99f, 4.01f},
      {"around the partition's end", {10, 6, 0}, true, 7.5f, 10},
      {"inside the sealed box", {14, 9, 0}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at -1, a value no path can have, so a call that leaves it untouched fails the lower
    // bound.
    float d = -1;
    EXPECT_EQ(E().CalculatePathLength(c.target, d), c.found);
    EXPECT_GE(d, c.min);
    EXPECT_LE(d, c.max);
  }
  // Zero damage with no source still stuns. With the agent off, even the open target measured as 4
  // above has no path, and the length is again set to 0.
  E().GetDamage(0, nullptr);  // stunned: the agent is off
  float d = -1;
  EXPECT_FALSE(E().CalculatePathLength({6, 2, 0}, d));
  EXPECT_EQ(d, 0);
}

TEST_F(EnemyWeaponSearchTest, TakesAFreeWeaponThatTouchesItChosenOrNot) {
  LoadSearch(WeaponAt("Pistol", "Chosen", {6, 8}) + ",\n" + WeaponAt("Bat", "Other", {14, 9}));
  Steps(2);
  // Confirms that the enemy is bound for the other weapon, so that the bat is taken by touch
  // alone.
  ASSERT_TRUE(Near(Agent().destination().xy(), {6, 8}, 0.1f));
  Place("Other", PositionOf("E") + Vec2{-0.6f, 0});
  Steps(2);
  Weapon& bat = WeaponNamed("Other");
  EXPECT_EQ(E().weapon.Get(), &bat);
  EXPECT_TRUE(bat.OwnedByEnemy());
  EXPECT_EQ(bat.EnemyOwner(), &E());
  // Ownership shows in three places that must agree: the enemy's weapon, the weapon's owner and
  // its parent transform.
  EXPECT_EQ(bat.transform().parent(), E().WeaponSocket());
  EXPECT_TRUE(E().shouldPatrool);
  EXPECT_FALSE(E().shouldSearchWeapon);
  EXPECT_FALSE(E().isMeleeAttacking);
  // The player's current weapon is shared static state, and an enemy's pick-up must leave it
  // alone.
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr);
}

TEST_F(EnemyWeaponSearchTest, TakesAWeaponWhileStunnedAndKeepsIt) {
  LoadSearch(WeaponAt("Pistol", "Gun", {14, 9}));
  Steps(2);
  ASSERT_TRUE(E().shouldSearchWeapon);
  E().GetDamage(0, nullptr);
  ASSERT_TRUE(E().isStunned);
  Steps(1);
  // Moved within touch only after the stun has begun, so the pick-up cannot have happened before
  // it.
  Place("Gun", PositionOf("E") + Vec2{0.5f, 0});
  Steps(3);
  EXPECT_EQ(E().weapon.Get(), &WeaponNamed("Gun")) << "the stunned enemy's trigger still takes the weapon";
  // A further 2.2 s, past the end of the stun, to show that recovering neither drops the weapon
  // nor changes its owner.
  Steps(110);
  EXPECT_FALSE(E().isStunned);
  EXPECT_EQ(E().weapon.Get(), &WeaponNamed("Gun"));
  EXPECT_EQ(WeaponNamed("Gun").EnemyOwner(), &E());
}

TEST_F(EnemyWeaponSearchTest, NeverTakesAWeaponFromAnotherHand) {
  // Another enemy's pistol touches the searching enemy; the player's pistol too.
  LoadSearch(WeaponAt("Pistol", "Held", {9, 6}) + ",\n" +
             EnemyAt("Holder", {9.7f, 5.8f}, R"("weapon": "#Held", "canAttack": false, "visionRange": 0.01)") + ",\n" +
             WeaponAt("Bat", "Far", {14, 9}) + ",\n" + WeaponAt("Pistol", "Mine", {3, 9}));
  // Puts the pistol in the player's hand before anyone is moved, so it is already owned when it
  // comes near E.
  WeaponNamed("Mine").Interact();
  ASSERT_EQ(WeaponManager::currentWeapon.Get(), &WeaponNamed("Mine"));
  Steps(1);
  // Read after a step and used to place E by the held gun itself rather than by the holder's body,
  // so it is the weapon that E touches.
  Vec2 socket = EnemyNamed("Holder").WeaponSocket()->position().xy();
  Place("E", socket + Vec2{-0.7f, 0});
  Place("Player", PositionOf("E") + Vec2{0, 0.75f});
  Steps(5);
  EXPECT_EQ(E().weapon.Get(), nullptr);
  EXPECT_EQ(EnemyNamed("Holder").weapon.Get(), &WeaponNamed("Held"));
  EXPECT_EQ(WeaponNamed("Held").EnemyOwner(), &EnemyNamed("Holder"));
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), &WeaponNamed("Mine"));
  // The bat is still free and far off, so E has to go on searching.
  EXPECT_TRUE(E().shouldSearchWeapon);
}

TEST_F(EnemyWeaponSearchTest, AWeaponGivenInTheSceneIsTheEnemysOwnFromTheStart) {
  LoadSearch(WeaponAt("Pistol", "Given", {10, 6}) + ",\n" +
             EnemyAt("Armed", {10, 6}, R"("weapon": "#Given", "canAttack": false, "visionRange": 0.01)"));
  // E is unarmed and searching in this level too, 4 units from the given pistol, so the checks
  // also show that it does not get the weapon.
  Steps(3);
  Weapon& gun = WeaponNamed("Given");
  Enemy& armed = EnemyNamed("Armed");
  EXPECT_TRUE(gun.OwnedByEnemy());
  EXPECT_FALSE(gun.OwnedByPlayer());
  EXPECT_EQ(gun.EnemyOwner(), &armed);
  EXPECT_EQ(gun.transform().parent(), armed.WeaponSocket());
  // Being handed out by the scene must not register the pistol as the player's weapon.
  EXPECT_NE(WeaponManager::currentWeapon.Get(), &gun);
  EXPECT_FALSE(armed.shouldSearchWeapon);
  EXPECT_TRUE(armed.shouldPatrool);
}

}  // namespace
}  // namespace game::testing
