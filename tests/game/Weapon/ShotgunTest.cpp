// The shotgun: a blast fans its pellets at the listed angles for one round,
// every pellet of the chosen special kind, the camera shake, and the wall
// test that only the player's blasts make.
#include "game/Weapon/Shotgun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "game/Camera/CameraPositionManager.h"
#include "game/Events/UpgradesLoader.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Bullet.h"
#include "game/Weapon/PiercingBullet.h"
#include "game/Weapon/RicochetBullet.h"
#include "tests/game/GameWorld.h"

using namespace game;
using game::testing::GameWorld;

namespace {

// Levels are put together from JSON fragments, one per case. A test loads them, lets the gun find
// its owner, fires, and inspects the scene before stepping it again.
class ShotgunTest : public GameWorld {
 protected:
  // The level's camera rig, its shaken camera below it.
  static std::string Rig() {
    // The shake is measured on the child's local position, so any movement of the rig itself does
    // not count.
    return R"({ "id": "rig", "name": "Rig", "components": [
        { "type": "CameraPositionManager", "cameraTransform": "#shaken", "animationSpeed": 0.1 } ],
      "children": [ { "id": "shaken", "name": "Shaken" } ] })";
  }
  // A shotgun at (0, 3) firing pellets at `angles`.
  static std::string ShotgunWith(const std::string& angles) {
    // The angles are pasted in as text, so they must form a valid JSON array; "[]" is allowed and
    // gives no pellets.
    return R"({ "template": "@templates/Shotgun.json", "id": "gun", "position": [0, 3],
                "set": { "Shotgun": { "bulletAngles": )" +
           angles + " } } }";
  }
  // The search also finds the derived bullet kinds. Called straight after a shot, it sees the
  // pellets before they have moved.
  static std::vector<Bullet*> Pellets() { return engine::SceneManager::activeScene()->FindAll<Bullet>(); }
  // How far the shaken camera goes over the next second.
  static float ShakeSize() {
    // Keeps the largest offset over 50 steps of 0.02 s, as the shake swings back and its last
    // position says little. Without a shake the result is 0.
    float farthest = 0;
    for (int i = 0; i < 50; ++i) {
      Steps(1);
      farthest = std::max(farthest, Object("Shaken").transform().localPosition().Length());
    }
    return farthest;
  }
};

// A plain blast takes its round from the magazine, 6 to 5. A special one leaves the magazine at 6
// and takes a single bullet from the stock, however many pellets it makes.
TEST_F(ShotgunTest, ABlastFansItsPelletsForOneRound) {
  struct Case {
    const char* what;
    const char* angles;
    int selected;            // BulletSelector.currentIndex, chosen before the pick-up
    std::vector<int> stock;  // special bullets in stock
    std::vector<float> made;
    // Held by reference because type_info cannot be copied.
    const std::type_info& kind;
    int loadedAfter;
    std::vector<int> stockAfter;
  };
  const Case cases[] = {
      {"three pellets: 10° clockwise, straight, 10° counter-clockwise",
       "[-10, 0, 10]",
       -1,
       {0, 0, 0},
       {-10, 0, 10},
       typeid(Bullet),
       5,
       {0, 0, 0}},
      {"a special kind: every pellet is of it, one from the stock per blast",
       "[-10, 0, 10]",
       0,
       {3, 0, 0},
       {-10, 0, 10},
       typeid(RicochetBullet),
       6,
       {2, 0, 0}},
      {"piercing pellets", "[5, -5]", 1, {0, 1, 0}, {5, -5}, typeid(PiercingBullet), 6, {0, 0, 0}},
      {"no angles: a blast without pellets still costs a round", "[]", -1, {0, 0, 0}, {}, typeid(Bullet), 5, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    LoadLevel(ShotgunWith(c.angles) + ",\n" + Rig());
    Steps(1);
    Shotgun& gun = Get<Shotgun>("Shotgun");
    // Stock and selection are static and outlive a level, so both are set anew in each case,
    // before the pick-up. Index -1 selects no special kind.
    SavesManager::UpgradeSaves.bulletsCount = c.stock;
    BulletSelector::currentIndex = c.selected;
    gun.Interact();
    Steps(1);
    ASSERT_EQ(gun.BulletsLoaded(), 6) << c.what;
    engine::Transform& muzzle = *gun.bulletSpawnPlace.Get();
    // The angles in the table are relative to the muzzle, so its direction and position are
    // recorded before the blast.
    const float facing = muzzle.angle();
    const engine::Vec3 at = muzzle.position();

    gun.Shoot();
    std::vector<Bullet*> pellets = Pellets();
    // Stops the test on a wrong count, because the loop below uses the pellet's index to read the
    // expected angles.
    ASSERT_EQ(pellets.size(), c.made.size()) << c.what;
    for (size_t i = 0; i < pellets.size(); ++i) {
      Bullet& p = *pellets[i];
      // The difference is taken around the circle, so an angle of 350 matches an expected -10.
      EXPECT_NEAR(engine::DeltaAngle(facing + c.made[i], p.transform().angle()), 0, 1e-3f)
          << c.what << ", pellet " << i;
      EXPECT_NEAR((p.transform().position() - at).Length(), 0, 1e-4f) << c.what << ", pellet " << i;
      // Compares the exact dynamic type: a ricochet bullet would not pass as a plain one.
      EXPECT_EQ(typeid(p), c.kind) << c.what << ", pellet " << i;
      EXPECT_EQ(p.weapon.Get(), &gun) << c.what;
      EXPECT_TRUE(p.launchedByPlayer) << c.what;
    }
    EXPECT_EQ(gun.BulletsLoaded(), c.loadedAfter) << c.what;
    EXPECT_EQ(SavesManager::UpgradeSaves.bulletsCount, c.stockAfter) << c.what;
    EXPECT_EQ(Named("MuzzleFlash"), 1) << c.what;
    // The last pellet leaves at 10 or -5 degrees in the cases with pellets, and none of that may
    // remain in the muzzle for the next shot.
    EXPECT_FLOAT_EQ(muzzle.localEulerAngles().z, 0) << c.what << ": the muzzle is straight again";
    EXPECT_FALSE(gun.canShoot) << c.what << ": the cooldown runs";
    // This comes last because measuring the shake steps the scene for a second, which moves the
    // pellets on.
    EXPECT_NEAR(ShakeSize(), 0.1f, 1e-5f) << c.what << ": the blast's shake";
  }
}

// The four walls overlap at the corners, so the ring has no gap. A stopped blast still costs the
// player a round.
TEST_F(ShotgunTest, OnlyThePlayersBlastIsStoppedByAWallAtTheMuzzle) {
  struct Case {
    const char* what;
    bool enemys;
    int pellets;
    float shake;
  };
  // Walls ring the player at the origin, inside the reach of any muzzle,
  // whichever way it points. An enemy's shotgun pays them no heed.
  const Case cases[] = {
      {"the player's blast: no pellets, but the sound, flash and shake", false, 0, 0.1f},
      {"an enemy's blast: all pellets, no shake", true, 3, 0},
  };
  for (const Case& c : cases) {
    LoadLevel(ShotgunWith("[-10, 0, 10]") + ",\n" + Rig() + ",\n" + Wall("East", {0.6f, 0}, {0.1f, 1.3f}) + ",\n" +
              Wall("West", {-0.6f, 0}, {0.1f, 1.3f}) + ",\n" + Wall("North", {0, 0.6f}, {1.3f, 0.1f}) + ",\n" +
              Wall("South", {0, -0.6f}, {1.3f, 0.1f}) +
              (c.enemys ? R"(,
      { "id": "shooter", "name": "Shooter", "layer": "Enemy", "position": [0, 5],
        "components": [ { "type": "Rigidbody2D", "bodyType": "kinematic" }, { "type": "CircleCollider2D", "radius": 0.4 },
                        { "type": "Enemy", "patroolPoints": [[0, 5, 0]], "hp": 5, "weapon": "#gun",
                          "weaponSocket": "#shooter/Socket" } ],
        "children": [ { "name": "Socket", "position": [0.45, 0] } ] })"
                        : ""));
    Steps(1);
    Shotgun& gun = Get<Shotgun>("Shotgun");
    // The enemy is given the gun by its "weapon" reference in the level, so only the player has to
    // pick it up.
    if (!c.enemys) gun.Interact();
    Steps(1);
    ASSERT_EQ(gun.OwnedByEnemy(), c.enemys) << c.what;

    gun.Shoot();
    EXPECT_EQ(static_cast<int>(Pellets().size()), c.pellets) << c.what;
    EXPECT_EQ(gun.BulletsLoaded(), c.enemys ? 6 : 5) << c.what << ": only the player pays a round";
    EXPECT_EQ(Named("MuzzleFlash"), 1) << c.what;
    EXPECT_NEAR(ShakeSize(), c.shake, 1e-5f) << c.what;
  }
}

}  // namespace
