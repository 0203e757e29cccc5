// The aim scope's and the crosshair's tint: "ready" exactly when the next
// shot of the held gun fires.
#include <gtest/gtest.h>

#include "game/Player/WeaponManager.h"
#include "game/UI/BulletSelector.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Bullet.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

using namespace game;
using game::testing::GameWorld;

namespace {

// Tests a forecast against the act. Each row loads a new level, has the gun taken up, and sets its
// magazine, the special stock and the chosen kind. It then asks for readiness and fires once, so
// both answers meet the same expected value.
class WeaponReadyTest : public GameWorld {};

TEST_F(WeaponReadyTest, ReadyExactlyWhenTheNextShotFires) {
  struct Case {
    const char* what;
    int loaded;
    // -1 stands for the gun's own rounds; 0 to 2 index `stock`, so a choice of 2 with {0, 0, 1}
    // finds one round.
    int selected;  // BulletSelector.currentIndex
    std::vector<int> stock;
    bool ready;
  };
  const Case cases[] = {
      {"rounds in the magazine", 3, -1, {0, 0, 0}, true},
      {"empty magazine, own bullets", 0, -1, {4, 0, 0}, false},
      {"empty magazine, ricochet chosen and in stock", 0, 0, {4, 0, 0}, true},
      {"empty magazine, breaching chosen and in stock", 0, 2, {0, 0, 1}, true},
      {"empty magazine, the chosen stock used up", 0, 0, {0, 5, 0}, false},
  };
  for (const Case& c : cases) {
    LoadLevel(R"({ "template": "@templates/Pistol.json", "id": "gun", "position": [0, 3] })");
    Steps(1);
    Weapon& gun = Get<Weapon>("Pistol");
    gun.Interact();
    gun.SetBullets(c.loaded);
    SavesManager::UpgradeSaves.bulletsCount = c.stock;
    BulletSelector::currentIndex = c.selected;
    EXPECT_EQ(WeaponManager::WeaponReady(), c.ready) << c.what;
    gun.Shoot();
    // No step runs after the shot, so a bullet is counted before it can move or hit anything.
    const bool fired = !engine::SceneManager::activeScene()->FindAll<Bullet>().empty();
    EXPECT_EQ(fired, c.ready) << c.what << ": the shot itself";
  }
}

}  // namespace
