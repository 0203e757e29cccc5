// The firearm: ammunition, special bullets, the empty-weapon rule, the
// near-wall test, recoil, and weapons in an enemy's hand.
#include <gtest/gtest.h>

#include "game/Enemy/Enemy.h"
#include "game/Events/UpgradesLoader.h"
#include "game/Other/LinkHolder.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Bullet.h"
#include "game/Weapon/RicochetBullet.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

using namespace game;
using game::testing::GameWorld;

namespace {

// Bullets() also finds derived kinds such as RicochetBullet, so its size counts whatever was
// fired, ordinary or special. Bullets stay in the scene until they are destroyed, so shots made
// without a step in between add up.
class FirearmTest : public GameWorld {
 protected:
  static std::vector<Bullet*> Bullets() { return engine::SceneManager::activeScene()->FindAll<Bullet>(); }
  // The loader's list is one ahead of the selector: index 0 is the ordinary bullet, and selector
  // value n stands for BulletAt(n + 1). So currentIndex 0 pairs with BulletAt(1), the ricochet
  // round, and currentIndex −1 with BulletAt(0).
  static UpgradesLoader& Loader() { return *UpgradesLoader::Instance.Get(); }
};

TEST_F(FirearmTest, AmmunitionAndTheEmptyWeaponRule) {
  struct Case {
    const char* what;
    const char* type;
    int loaded;
    bool bandana;
    int selected;            // BulletSelector.currentIndex, chosen before the pick-up
    std::vector<int> stock;  // special bullets in stock
    int bulletsMade;
    const char* kind;  // "ordinary" or "ricochet": what the weapon fired (or would fire)
    // An empty shot can still be counted: an ordinary weapon at 0 goes to −1, whereas with the
    // bandana, or when a special kind was selected, it stays at 0.
    int loadedAfter;
    std::vector<int> stockAfter;
    int selectedAfter;
    bool thrown;
  };
  // The rows with empty special stock show the order inside one Shoot call. With selection 0 and
  // stock {0, 4, 0}, the 4 rounds of the next kind do not help: the selection falls back to −1,
  // and only then is the weapon's own count looked at. At 0 the weapon is thrown, at 4 it is kept,
  // and in neither case does a bullet leave or the count change.
  const Case cases[] = {
      {"1 bullet: fired and thrown away in the same call",
       "pistol",
       1,
       false,
       -1,
       {0, 0, 0},
       1,
       "ordinary",
       0,
       {0, 0, 0},
       -1,
       true},
      {"0 bullets: nothing fired, count −1, thrown",
       "pistol",
       0,
       false,
       -1,
       {0, 0, 0},
       0,
       "ordinary",
       -1,
       {0, 0, 0},
       -1,
       true},
      {"a rifle with 1 bullet is thrown too", "rifle", 1, false, -1, {0, 0, 0}, 1, "ordinary", 0, {0, 0, 0}, -1, true},
      {"bandana: the count stays", "pistol", 5, true, -1, {0, 0, 0}, 1, "ordinary", 5, {0, 0, 0}, -1, false},
      {"bandana with 0 bullets: still thrown at once",
       "pistol",
       0,
       true,
       -1,
       {0, 0, 0},
       0,
       "ordinary",
       0,
       {0, 0, 0},
       -1,
       true},
      {"special kind: the stock pays, the weapon's own count stays, never thrown for being empty",
       "pistol",
       0,
       false,
       0,
       {3, 0, 0},
       1,
       "ricochet",
       0,
       {2, 0, 0},
       0,
       false},
      {"special stock empty: nothing fired, back to ordinary bullets, then the empty rule at once",
       "pistol",
       0,
       false,
       0,
       {0, 4, 0},
       0,
       "ordinary",
       0,
       {0, 4, 0},
       -1,
       true},
      {"special stock empty with own bullets left: back to ordinary, kept",
       "pistol",
       4,
       false,
       0,
       {0, 0, 0},
       0,
       "ordinary",
       4,
       {0, 0, 0},
       -1,
       false},
      {"a stock list shorter than the selection reads as empty",
       "pistol",
       2,
       false,
       5,
       {1},
       0,
       "ordinary",
       2,
       {1},
       -1,
       false},
      {"melee types are never thrown by the empty rule",
       "melee",
       0,
       false,
       -1,
       {0, 0, 0},
       0,
       "ordinary",
       -1,
       {0, 0, 0},
       -1,
       false},
      {"small melee neither", "meleeSmall", 0, false, -1, {0, 0, 0}, 0, "ordinary", -1, {0, 0, 0}, -1, false},
  };
  for (const Case& c : cases) {
    // Each row changes only the weaponType of the pistol template. The object keeps its name, so
    // the rifle and melee rows also find their weapon as "Pistol".
    LoadLevel(std::string(R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 3],
                   "set": { "Weapon": { "weaponType": ")") +
              c.type + R"(" } } })");
    Steps(1);
    Weapon& gun = Get<Weapon>("Pistol");
    gun.SetBullets(c.loaded);
    // The bandana, the stock and the selection are statics that outlive a level load, so every row
    // sets all three. They must be in place before Interact, because the pick-up gives the weapon
    // the selected bullet kind.
    WeaponManager::haveBandana = c.bandana;
    SavesManager::UpgradeSaves.bulletsCount = c.stock;
    BulletSelector::currentIndex = c.selected;
    gun.Interact();
    Bullet* expectedKind = Loader().BulletAt(std::string(c.kind) == "ricochet" ? 1 : 0);

    gun.Shoot();
    std::vector<Bullet*> made = Bullets();
    // This has to stop the test on a mismatch, since the code below looks at made[0] as the one
    // bullet fired.
    ASSERT_EQ(static_cast<int>(made.size()), c.bulletsMade) << c.what;
    if (!made.empty()) {
      // The list holds base pointers, so the cast is what tells a ricochet round from an ordinary
      // one.
      EXPECT_EQ(dynamic_cast<RicochetBullet*>(made[0]) != nullptr, std::string(c.kind) == "ricochet") << c.what;
    }
    if (!c.thrown) {
      EXPECT_EQ(gun.bulletPrefab.Get(), expectedKind) << c.what << ": the weapon's bullet template";
    }
    EXPECT_EQ(gun.BulletsLoaded(), c.loadedAfter) << c.what;
    EXPECT_EQ(SavesManager::UpgradeSaves.bulletsCount, c.stockAfter) << c.what;
    EXPECT_EQ(BulletSelector::currentIndex, c.selectedAfter) << c.what;
    EXPECT_EQ(WeaponManager::currentWeapon.Get() == nullptr, c.thrown) << c.what;
    EXPECT_EQ(gun.haveOwner, !c.thrown) << c.what;
    if (c.thrown) {
      EXPECT_EQ(gun.transform().parent(), nullptr) << c.what;
      EXPECT_TRUE(WeaponManager::controllerMode) << c.what;
      EXPECT_EQ(gun.bulletPrefab.Get(), Loader().BulletAt(0))
          << c.what << ": a dropped weapon is back to ordinary bullets";
      // The player was never turned, so the throw goes along +x. The bound of 1 checks the
      // direction and that the weapon really moves, not an exact throwing speed.
      Steps(1);
      EXPECT_GT(gun.weaponBody->velocity().x, 1) << c.what << ": thrown along the player's facing (+x)";
    } else {
      // This also covers kept weapons that made no bullet, such as the melee rows: the call starts
      // the cooldown even when nothing is fired.
      EXPECT_FALSE(gun.canShoot) << c.what << ": the cooldown runs";
    }
  }
}

TEST_F(FirearmTest, CooldownRefusesShotsUntilItEnds) {
  LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 3] })");
  Steps(1);
  Weapon& gun = Get<Weapon>("Pistol");
  gun.Interact();
  gun.Shoot();
  gun.Shoot();
  EXPECT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(gun.BulletsLoaded(), 11) << "a refused shot takes no bullet";
  // The cooldown in seconds is divided by the 0.02 s physics step. The cast drops a fraction, so
  // two steps are added: a cooldown of 0.25 s would give 12.5, cut to 12, plus 2, which is 14
  // steps or 0.28 s.
  Steps(static_cast<int>(gun.shootingCooldown / 0.02f) + 2);
  EXPECT_TRUE(gun.canShoot);
  gun.Shoot();
  EXPECT_EQ(gun.BulletsLoaded(), 10);
}

TEST_F(FirearmTest, MuzzleBeyondAWallMakesNoBullet) {
  struct Case {
    const char* what;
    float wallX;
    bool bullet;
  };
  // The player at the origin faces +x; the muzzle is about 0.9 in front.
  const Case cases[] = {
      {"a wall between the player's centre and the muzzle", 0.6f, false},
      {"a wall beyond the muzzle", 1.6f, true},
  };
  for (const Case& c : cases) {
    // The wall is 0.1 thick and centred on wallX, so it spans 0.55 to 0.65 in the first row and
    // 1.55 to 1.65 in the second, on either side of the muzzle at about 0.9.
    LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 3] }, )" +
              Wall("Wall", {c.wallX, 0}, {0.1f, 3}));
    Steps(1);
    Weapon& gun = Get<Weapon>("Pistol");
    gun.Interact();
    Steps(1);
    // Without this the first row could pass for the wrong reason: the muzzle must lie past the
    // near wall's far face at 0.65.
    ASSERT_GT(gun.bulletSpawnPlace->position().x, 0.8f);
    gun.Shoot();
    EXPECT_EQ(!Bullets().empty(), c.bullet) << c.what;
    EXPECT_EQ(gun.BulletsLoaded(), 11) << c.what << ": the shot counts";
    EXPECT_EQ(Named("MuzzleFlash"), 1) << c.what << ": the flash stays";
  }
}

TEST_F(FirearmTest, NoRecoilShootsExactlyAlongTheMuzzle) {
  LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 3],
                 "set": { "Weapon": { "recoil": 0, "shootingCooldown": 0 } } })");
  Steps(1);
  // A turned player gives the muzzle an angle other than zero, so bullets made with a default
  // rotation would fail the comparison.
  Object("Player").transform().SetAngle(30);
  Weapon& gun = Get<Weapon>("Pistol");
  gun.Interact();
  Steps(1);
  // Read before the first shot, so that any turn a shot left behind on the muzzle would show up in
  // the later bullets.
  const float muzzle = gun.bulletSpawnPlace->angle();
  for (int shot = 0; shot < 5; ++shot) {
    // No step runs between the shots, so the flag is set by hand rather than left to the cooldown,
    // even though that is 0.
    gun.canShoot = true;
    gun.Shoot();
  }
  std::vector<Bullet*> made = Bullets();
  ASSERT_EQ(made.size(), 5u);
  for (Bullet* b : made) EXPECT_FLOAT_EQ(b->transform().angle(), muzzle);
  EXPECT_FLOAT_EQ(gun.bulletSpawnPlace->localEulerAngles().z, 0) << "the muzzle is reset after the shot";
}

// An enemy at (0, 5) holding a pistol with `bullets` rounds.
std::string EnemyWithPistol(int bullets) {
  // The link is written on the enemy's side: its weapon field names the gun by id, and
  // weaponSocket names the child that will hold it. The gun is a separate root object in the level
  // data and is expected under Socket one step after loading.
  return R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 5],
              "set": { "Weapon": { "bulletsLoaded": )" +
         std::to_string(bullets) + R"( } } },
    { "id": "shooter", "name": "Shooter", "layer": "Enemy", "position": [0, 5],
      "components": [ { "type": "Rigidbody2D", "bodyType": "kinematic" }, { "type": "CircleCollider2D", "radius": 0.4 },
                      { "type": "Enemy", "patroolPoints": [[0, 0, 0]], "hp": 5, "weapon": "#gun", "weaponSocket": "#shooter/Socket" } ],
      "children": [ { "name": "Socket", "position": [0.45, 0] } ] })";
}

TEST_F(FirearmTest, AnEnemysWeaponFiresWithoutAmmunition) {
  LoadLevel(EnemyWithPistol(3));
  Steps(1);
  Weapon& gun = Get<Weapon>("Pistol");
  Enemy& enemy = Get<Enemy>("Shooter");
  ASSERT_TRUE(gun.OwnedByEnemy());
  ASSERT_EQ(gun.transform().parent(), &Object("Socket").transform());
  BulletSelector::currentIndex = 0;  // the player's choice does not reach enemies' shots
  // A stock above zero makes a wrongly charged round visible: it would read 4 instead of 5.
  SavesManager::UpgradeSaves.bulletsCount = {5, 0, 0};
  gun.Shoot();
  EXPECT_EQ(Bullets().size(), 1u);
  EXPECT_EQ(gun.BulletsLoaded(), 3);
  EXPECT_EQ(SavesManager::UpgradeSaves.bulletsCount, (std::vector<int>{5, 0, 0}));
  gun.SetBullets(0);
  gun.canShoot = true;
  gun.Shoot();  // empty, but the selector is on a special kind: kept
  EXPECT_EQ(Bullets().size(), 2u);
  EXPECT_EQ(enemy.weapon.Get(), &gun);

  BulletSelector::currentIndex = -1;
  gun.canShoot = true;
  gun.Shoot();  // fires, then is thrown away: the enemy is unarmed
  EXPECT_EQ(Bullets().size(), 3u);
  // The throw has to clear both ends of the link, the enemy's weapon reference and the gun's
  // owner, as well as the parent transform.
  EXPECT_EQ(enemy.weapon.Get(), nullptr);
  EXPECT_FALSE(gun.OwnedByEnemy());
  EXPECT_EQ(gun.EnemyOwner(), nullptr);
  EXPECT_FALSE(gun.haveOwner);
  EXPECT_EQ(gun.transform().parent(), nullptr);
}

TEST_F(FirearmTest, TakingTheWeaponOutOfAnEnemysHand) {
  LoadLevel(EnemyWithPistol(3));
  Steps(1);
  Weapon& gun = Get<Weapon>("Pistol");
  // The player takes the gun straight from the enemy, with no drop in between: one call clears the
  // enemy's reference, changes the owner and moves the gun to the player's socket.
  gun.Interact();
  EXPECT_EQ(Get<Enemy>("Shooter").weapon.Get(), nullptr);
  EXPECT_FALSE(gun.OwnedByEnemy());
  EXPECT_TRUE(gun.OwnedByPlayer());
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), &gun);
  EXPECT_EQ(gun.transform().parent(), LinkHolder::WeaponSocket.Get());
  gun.Shoot();
  EXPECT_EQ(gun.BulletsLoaded(), 2) << "the player's shots use ammunition";
}

TEST_F(FirearmTest, PickingUpAnotherWeaponTakesTheSelectedKind) {
  LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 3] },
               { "template": "@templates/Rifle.json", "id": "rifle", "position": [0, -3] })");
  Steps(1);
  Weapon& pistol = Get<Weapon>("Pistol");
  Weapon& rifle = Get<Weapon>("Rifle");
  pistol.Interact();
  SavesManager::UpgradeSaves.bulletsCount = {0, 0, 6};
  BulletSelector::currentIndex = 2;  // breaching rounds chosen with the pistol in hand
  // Writing currentIndex alone does not change a weapon already in hand, so the pistol is given
  // the matching template here. Otherwise the later check that dropping it restores the ordinary
  // bullet would prove nothing.
  pistol.SetBullet(Loader().BulletAt(3));
  // This one call drops the pistol and arms the rifle. The drop resets only the pistol's bullet,
  // while the selection stays at 2 and passes to the rifle.
  rifle.Interact();
  EXPECT_EQ(rifle.bulletPrefab.Get(), Loader().BulletAt(3)) << "the rifle fires the paid rounds";
  EXPECT_EQ(pistol.bulletPrefab.Get(), Loader().BulletAt(0)) << "the dropped pistol is back to ordinary";
  EXPECT_EQ(BulletSelector::currentIndex, 2);
  rifle.Shoot();
  EXPECT_EQ(SavesManager::UpgradeSaves.bulletsCount, (std::vector<int>{0, 0, 5}));
}

}  // namespace
