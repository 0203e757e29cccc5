// The loadout: the start weapon chosen in the armory is made in every level
// scene and handed over, with the rounds its armory level gives, only on a
// fresh start at floor 0.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Events/UpgradesLoader.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Player/WeaponManager.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

using namespace game;
using game::testing::GameWorld;

namespace {

class UpgradesLoaderTest : public GameWorld {
 protected:
  // An armory of three items (none, pistol, rifle); the rifle at `level`
  // with `stat` rounds there, and `startWeapon` chosen.
  static void StoreLoadout(int startWeapon, int level, float stat) {
    UpgradeSaves record;
    record.startWeapon = startWeapon;
    UpgradesItem none{{}, "Bare hands", "", false, 1, {{0, 0}}};
    UpgradesItem pistol{{}, "Pistol", "", false, 1, {{0, 0}, {10, 8}}};
    UpgradesItem rifle{{}, "Rifle", "", false, level, {{0, 0}, {10, 20}, {20, 22}, {30, stat}}};
    record.armoryUpgradeItems = {none, pistol, rifle};
    record.bulletsCount = {0, 0, 0};
    StoreRecord(record);
  }
};

TEST_F(UpgradesLoaderTest, TheStartWeaponIsMadeAndHandedOverOnlyAtAFreshStart) {
  struct Case {
    const char* what;
    int startWeapon;
    int floor;  // the carried-over floor
    bool made;
    bool inHand;
    int loaded;  // when in hand
  };
  const Case cases[] = {
      {"start weapon 0: nothing is made, empty hands", 0, 0, false, false, 0},
      {"start weapon 2, rifle at level 3 (stat 24.9): in hand with 24 rounds", 2, 0, true, true, 24},
      {"a checkpoint at floor 1: made again, left idle for the level driver", 2, 1, true, false, 0},
  };
  for (const Case& c : cases) {
    StoreLoadout(c.startWeapon, 3, 24.9f);
    LevelTaskManager::floor = c.floor;
    LoadLevel("");
    Steps(1);
    UpgradesLoader& loader = *UpgradesLoader::Instance.Get();
    EXPECT_EQ(loader.weaponIndex, c.startWeapon) << c.what;
    Weapon* made = loader.StartWeapon();
    ASSERT_EQ(made != nullptr, c.made) << c.what;
    EXPECT_EQ(Named("LoadedStartWeapon"), c.made ? 1 : 0) << c.what;
    EXPECT_EQ(WeaponManager::currentWeapon.Get(), c.inHand ? made : nullptr) << c.what;
    if (!made) continue;
    EXPECT_EQ(made->Type(), WeaponType::rifle) << c.what << ": a copy of weaponList[2]";
    // Unturned wherever it is: the identity, not a rotation of four zeros.
    const engine::Quat turn = made->transform().rotation();
    EXPECT_NEAR(std::abs(turn.w), 1, 1e-5f) << c.what;
    if (c.inHand) {
      EXPECT_EQ(made->BulletsLoaded(), c.loaded) << c.what;
      EXPECT_TRUE(made->OwnedByPlayer()) << c.what;
    } else {
      EXPECT_NEAR(made->transform().position().x, 1000, 1e-3f) << c.what;
      EXPECT_NEAR(made->transform().position().y, 1000, 1e-3f) << c.what;
      EXPECT_FALSE(made->OwnedByPlayer()) << c.what;
    }
  }
}

}  // namespace
