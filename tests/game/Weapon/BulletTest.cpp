// Bullets in flight with real physics: whom they hurt, walls, and the
// three special kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "game/Enemy/Enemy.h"
#include "game/Player/PlayerController.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/BreachingBullet.h"
#include "game/Weapon/Bullet.h"
#include "game/Weapon/PiercingBullet.h"
#include "game/Weapon/RicochetBullet.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

using namespace game;
using engine::Vec2;
using game::testing::GameWorld;

namespace {

// Bullet speed 100 is 2 units per second: 0.04 per physics step, less than a
// bullet's radius, so a bullet meets a wall before its centre is inside.
constexpr float kSlow = 100;
constexpr float kFast = 500;  // 10 units per second

std::string At(Vec2 p) {
  std::string text = "[";  // built step by step: GCC 12 warns wrongly about "[" + to_string(…)
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += "]";
  return text;
}

// A bullet of `kind` (a template name) at `p` flying along `angle`, with
// extra fields of its component.
std::string BulletAt(const std::string& id, const std::string& kind, Vec2 p, float angle = 0,
                     const std::string& fields = "") {
  return R"({ "template": "@templates/)" + kind + R"(.json", "id": ")" + id + R"(", "position": )" + At(p) +
         R"(, "rotation": )" + std::to_string(angle) + R"(, "set": { ")" + kind + R"(": { "destroyTime": 10)" +
         (fields.empty() ? "" : ", " + fields) + " } } }";
}

std::string EnemyAt(const std::string& name, Vec2 p, int hp = 5, const std::string& weapon = "") {
  return R"({ "id": ")" + name + R"(", "name": ")" + name + R"(", "layer": "Enemy", "position": )" + At(p) + R"(,
      "components": [ { "type": "Rigidbody2D", "bodyType": "kinematic" }, { "type": "CircleCollider2D", "radius": 0.4 },
                      { "type": "Enemy", "patroolPoints": [[0, 0, 0]], "hp": )" +
         std::to_string(hp) + (weapon.empty() ? "" : R"(, "weapon": "#)" + weapon + R"(")") +
         R"(, "weaponSocket": "#)" + name + R"(/Socket" } ],
      "children": [ { "name": "Socket", "position": [0.45, 0] } ] })";
}

// Two pistols: "mine" in the player's hand, "theirs" in the hand of the
// enemy "Shooter" far away at (0, 20).
const std::string kGuns = R"({ "template": "@templates/Pistol.json", "id": "mine", "position": [0, -3] },
  { "template": "@templates/Pistol.json", "id": "theirs", "position": [0, 20] }, )" +
                          EnemyAt("Shooter", {0, 20}, 5, "theirs");

class BulletTest : public GameWorld {
 protected:
  void LoadWith(const std::string& objects) {
    LoadLevel(kGuns + ", " + objects);
    Steps(1);
    ById<Weapon>("mine").Interact();
  }
  template <class B = Bullet>
  static B* Shot(const std::string& id) {
    engine::GameObject* o = engine::SceneManager::activeScene()->FindById(id);
    return o && !o->destroying() ? o->GetComponent<B>() : nullptr;
  }
  // Launches bullet `id` as fired by `weapon` ("mine" or "theirs").
  static void Launch(const std::string& id, const std::string& weapon, float speed, int damage = 1) {
    Shot(id)->Setup(speed, damage, &ById<Weapon>(weapon));
  }
  static int HP(const std::string& enemy) { return Get<Enemy>(enemy).hp; }
};

TEST_F(BulletTest, FliesAlongItsRightAtSpeedPerStep) {
  LoadWith(BulletAt("b", "Bullet", {-30, -60}, 90));
  Launch("b", "mine", kFast);
  Steps(1);
  Vec2 v = Shot("b")->body->velocity();
  EXPECT_NEAR(v.x, 0, 1e-4f);
  EXPECT_NEAR(v.y, 10, 1e-4f);
  EXPECT_TRUE(Shot("b")->launchedByPlayer);
  EXPECT_EQ(Shot("b")->enemy.Get(), nullptr);
  Steps(488);  // its life time is 10 s from the launch
  EXPECT_NE(Shot("b"), nullptr);
  Steps(15);
  EXPECT_EQ(Shot("b"), nullptr);
}

TEST_F(BulletTest, PassesThroughItsShooterAndHurtsAnotherEnemy) {
  // From behind the shooter, through it, into the victim.
  LoadWith(BulletAt("b", "Bullet", {-2, 20}) + ", " + EnemyAt("Victim", {3, 20}));
  Launch("b", "theirs", kFast, 3);
  EXPECT_EQ(Shot("b")->enemy.Get(), &Get<Enemy>("Shooter"));
  EXPECT_FALSE(Shot("b")->launchedByPlayer);
  Steps(30);
  EXPECT_EQ(HP("Shooter"), 5) << "the shooter's own bullet flies on";
  EXPECT_EQ(HP("Victim"), 2);
  EXPECT_EQ(Get<Enemy>("Victim").causeOfDeath.Get(), &ById<Weapon>("theirs"));
  EXPECT_EQ(Shot("b"), nullptr) << "destroyed on the hit";
}

TEST_F(BulletTest, WhichBulletsHurtThePlayer) {
  UpgradeSaves record;
  record.percsUpgradeItems = {{{}, "speed", "", true, 0, {{0, 5}}}, {{}, "vest", "", true, 0, {{0, 3}}}};
  StoreRecord(record);
  struct Case {
    const char* what;
    const char* kind;
    const char* weapon;
    int hpAfter;
    bool destroyed;
  };
  const Case cases[] = {
      {"an enemy's bullet takes exactly 1 hit point, whatever its damage", "Bullet", "theirs", 2, true},
      {"the player's own bullet passes through", "Bullet", "mine", 3, false},
      {"ricochet rounds never hurt the player", "RicochetBullet", "theirs", 3, false},
      {"piercing rounds neither", "PiercingBullet", "theirs", 3, false},
      {"breaching rounds neither", "BreachingBullet", "theirs", 3, false},
  };
  for (const Case& c : cases) {
    LoadWith(BulletAt("b", c.kind, {-3, 0}));
    ASSERT_EQ(Get<PlayerController>("Player").HP(), 3);
    Launch("b", c.weapon, kFast, 4);
    Steps(40);  // 8 units: through the player at the origin
    EXPECT_EQ(Get<PlayerController>("Player").HP(), c.hpAfter) << c.what;
    EXPECT_EQ(Shot("b") == nullptr, c.destroyed) << c.what;
  }
}

TEST_F(BulletTest, OrdinaryBulletShattersOnAWall) {
  LoadWith(BulletAt("b", "Bullet", {0, -10}, 0) + ", " + Wall("Wall", {3, -10}, {1, 4}));
  Launch("b", "mine", kFast);
  Steps(20);
  EXPECT_EQ(Shot("b"), nullptr);
  ASSERT_EQ(Named("Shatter"), 1);
  EXPECT_NEAR(Object("Shatter").transform().angle(), 0, 1) << "turned along the flight";
  Steps(55);
  EXPECT_EQ(Named("Shatter"), 0) << "the effect goes after a second";
}

TEST_F(BulletTest, RicochetBounces) {
  // A corridor between walls whose inner faces are at x = −1 and x = 1.
  const std::string corridor = Wall("Right", {1.5f, -10}, {1, 4}) + ", " + Wall("Left", {-1.5f, -10}, {1, 4});
  struct Case {
    const char* what;
    int maxRicochets;
    int steps;  // long enough to reach the wall that ends it
    int bounces;
  };
  const Case cases[] = {
      {"no ricochets: dies at the first wall", 0, 40, 0},
      {"two ricochets: bounces twice, dies at the third wall", 2, 180, 2},
  };
  for (const Case& c : cases) {
    LoadWith(BulletAt("b", "RicochetBullet", {0, -10}, 0, "\"maxRicochets\": " + std::to_string(c.maxRicochets)) +
             ", " + corridor);
    Launch("b", "mine", kSlow);
    if (c.maxRicochets > 0) {
      // Head-on at the right wall: straight back.
      Steps(35);
      RicochetBullet* b = Shot<RicochetBullet>("b");
      ASSERT_NE(b, nullptr) << c.what;
      EXPECT_EQ(b->ricochets, 1) << c.what;
      EXPECT_NEAR(b->currentDirection.x, -1, 1e-4f) << c.what;
      EXPECT_NEAR(b->currentDirection.y, 0, 1e-4f) << c.what;
      EXPECT_NEAR(std::fabs(b->transform().angle()), 180, 0.01f) << c.what;
      Steps(5);
      EXPECT_LT(b->body->velocity().x, 0) << c.what << ": it flies back";
      EXPECT_NEAR(b->body->velocity().Length(), 2, 1e-3f) << c.what << ": at the same speed";
      Steps(c.steps - 40);
    } else {
      Steps(c.steps);
    }
    EXPECT_EQ(Shot("b"), nullptr) << c.what;
    EXPECT_EQ(Named("Shatter"), 0) << c.what << ": no shatter effect";
  }
}

TEST_F(BulletTest, RicochetOnTheWallsSurfaceKeepsItsDirectionButCounts) {
  LoadWith(BulletAt("b", "RicochetBullet", {1, -10}, 30, "\"maxRicochets\": 2") + ", " +
           Wall("Wall", {1.5f, -10}, {1, 4}));
  RicochetBullet& b = *Shot<RicochetBullet>("b");
  Launch("b", "mine", 0);
  const Vec2 before = b.currentDirection;
  const int bounces = b.ricochets;
  b.OnTriggerEnter(Get<engine::Collider2D>("Wall"));  // centre on the surface x = 1
  EXPECT_EQ(b.ricochets, bounces + 1);
  EXPECT_FLOAT_EQ(b.currentDirection.x, before.x);
  EXPECT_FLOAT_EQ(b.currentDirection.y, before.y);
}

// The shipped pistol and rifle move a ricochet round 0.5 and 0.6 units a
// step, several times its radius: by the time a wall is reported the round
// is deep in it (thick walls) or past it (thin ones). Fired all round a
// sealed room, every round still bounces twice and dies at its third wall
// (two of them may be met in one step, in a corner), inside the room.
TEST_F(BulletTest, RicochetRoundsFromTheShippedWeaponsBounceInsideASealedRoom) {
  struct Case {
    const char* weapon;
    float wall;  // thickness
  };
  const Case cases[] = {{"Pistol", 1}, {"Rifle", 1}, {"Pistol", 0.3f}, {"Rifle", 0.3f}};
  constexpr float kInner = 3.5f;  // the walls' inner faces at ±3.5
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + ", walls " + std::to_string(c.wall) + " thick");
    const float mid = kInner + c.wall / 2, span = 2 * (kInner + c.wall);
    LoadLevel(R"({ "template": "@templates/)" + std::string(c.weapon) +
              R"(.json", "id": "gun", "position": [0, 1] }, )" + Wall("N", {0, mid}, {span, c.wall}) + ", " +
              Wall("S", {0, -mid}, {span, c.wall}) + ", " + Wall("E", {mid, 0}, {c.wall, span}) + ", " +
              Wall("W", {-mid, 0}, {c.wall, span}));
    Steps(1);
    SavesManager::UpgradeSaves.bulletsCount = {1000, 0, 0};
    BulletSelector::currentIndex = 0;  // ricochet rounds, taken with the pick-up
    Weapon& gun = ById<Weapon>("gun");
    gun.Interact();
    for (int angle = 0; angle < 360; angle += 15) {
      Object("Player").transform().SetAngle(static_cast<float>(angle));
      Steps(1);
      gun.canShoot = true;
      gun.Shoot();
      std::vector<RicochetBullet*> made = engine::SceneManager::activeScene()->FindAll<RicochetBullet>();
      ASSERT_EQ(made.size(), 1u) << angle << "°";
      engine::Ref<RicochetBullet> round = made[0];
      int bounces = 0, steps = 0;
      float farthest = 0;
      for (; round.Get() && !round->gameObject().destroying() && steps < 200; ++steps) {
        bounces = round->ricochets;
        Vec2 p = round->transform().position().xy();
        farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y)});
        Steps(1);
      }
      EXPECT_GE(bounces, 1) << angle << "°";
      EXPECT_LT(steps, 100) << angle << "°: it died at its third wall, not of old age";
      EXPECT_LT(farthest, kInner) << angle << "°: it stayed inside";
    }
  }
}

TEST_F(BulletTest, PiercingHurtsThreeEnemiesAndDiesAtTheFourth) {
  LoadWith(BulletAt("b", "PiercingBullet", {0, -10}) + ", " + EnemyAt("E1", {2, -10}) + ", " + EnemyAt("E2", {4, -10}) +
           ", " + EnemyAt("E3", {6, -10}) + ", " + EnemyAt("E4", {8, -10}));
  Launch("b", "mine", kFast);
  Steps(40);
  EXPECT_EQ(HP("E1"), 4);
  EXPECT_EQ(HP("E2"), 4);
  EXPECT_EQ(HP("E3"), 4);
  EXPECT_EQ(HP("E4"), 5) << "the fourth stops the bullet unhurt";
  EXPECT_EQ(Shot("b"), nullptr);
}

TEST_F(BulletTest, BreachingPassesOneWallAndDiesAtTheSecond) {
  LoadWith(BulletAt("b", "BreachingBullet", {0, -10}) + ", " + Wall("First", {2, -10}, {0.3f, 4}) + ", " +
           Wall("Second", {4, -10}, {0.3f, 4}) + ", " + EnemyAt("Behind", {5, -10}));
  Launch("b", "mine", kFast);
  Steps(15);  // at x = 3, between the walls
  BreachingBullet* b = Shot<BreachingBullet>("b");
  ASSERT_NE(b, nullptr) << "through the first wall";
  EXPECT_EQ(b->wallsBreached, 1);
  Steps(20);
  EXPECT_EQ(Shot("b"), nullptr);
  EXPECT_EQ(HP("Behind"), 5);
  EXPECT_EQ(Named("Shatter"), 0);
}

}  // namespace
