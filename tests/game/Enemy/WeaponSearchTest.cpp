// The weapon search measures only the paths that can win; it must choose
// exactly what the plain search — every free weapon's path length, list
// order, the first strictly shorter one from 99999 down, weapons without a
// path passed over — chooses, ties and unreachable weapons included, also
// after weapons moved. Random layouts compare both.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

class WeaponSearchTest : public LevelWorld {
 protected:
  // The search as the design states it, one path per free weapon.
  static Weapon* PlainSearch(Enemy& enemy) {
    float best = 99999;
    Weapon* chosen = nullptr;
    for (auto& ref : LinkHolder::Weapons) {
      Weapon* w = ref.Get();
      if (!w) continue;
      if (!chosen) chosen = w;
      if ((w->OwnedByEnemy() && w->EnemyOwner()) || w->OwnedByPlayer()) continue;
      float d = 0;
      if (!enemy.CalculatePathLength(w->transform().position(), d)) continue;
      if (d < best) {
        best = d;
        chosen = w;
      }
    }
    return chosen;
  }
};

TEST_F(WeaponSearchTest, ChoosesWhatThePlainSearchChoosesOnRandomLayouts) {
  int unreachableFree = 0;  // searches that pass over a free weapon without a path
  for (unsigned seed = 1; seed <= 24; ++seed) {
    engine::Random rng(seed);
    // A 22 × 14 room, random wall blocks, and a sealed store room in the top right.
    std::vector<std::string> rows(16, std::string(24, '.'));
    for (int c = 0; c < 24; ++c) rows[0][static_cast<size_t>(c)] = rows[15][static_cast<size_t>(c)] = '#';
    for (int r = 0; r < 16; ++r) rows[static_cast<size_t>(r)][0] = rows[static_cast<size_t>(r)][23] = '#';
    for (int c = 17; c < 23; ++c) rows[5][static_cast<size_t>(c)] = '#';
    for (int r = 1; r < 5; ++r) rows[static_cast<size_t>(r)][17] = '#';
    for (int b = 0; b < 6; ++b) {
      int c = 2 + rng.Index(13), r = 7 + rng.Index(7);
      for (int k = 0; k < 3; ++k) rows[static_cast<size_t>(r)][static_cast<size_t>(c + k)] = '#';
    }
    auto cellAt = [&](int c, int r) {
      return engine::Vec2{static_cast<float>(c) + 0.5f, 15.5f - static_cast<float>(r)};
    };
    auto freeCell = [&](bool store) {
      for (;;) {
        int c = store ? 18 + rng.Index(5) : 1 + rng.Index(16);
        int r = store ? 1 + rng.Index(4) : 6 + rng.Index(9);
        if (rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '.') return cellAt(c, r);
      }
    };
    std::string objects = Floor(rows) + ",\n" + EnemyAt("seeker", freeCell(false));
    int weapons = 4 + rng.Index(9);
    for (int i = 0; i < weapons; ++i)
      objects += ",\n" + WeaponAt("Pistol", "w" + std::to_string(i), freeCell(rng.Index(4) == 0));
    LoadHere(objects, cellAt(2, 14));
    Enemy& seeker = ById<Enemy>("seeker");
    Weapon* plain = PlainSearch(seeker);
    Weapon* fast = seeker.NearestFreeWeapon();
    ASSERT_NE(plain, nullptr) << "seed " << seed;
    EXPECT_EQ(fast, plain) << "seed " << seed << ": chose " << (fast ? fast->gameObject().name() : "none")
                           << ", the plain search " << plain->gameObject().name();
    for (auto& ref : LinkHolder::Weapons) {
      float d = 0;
      Weapon* w = ref.Get();
      if (w && !w->OwnedByEnemy() && !w->OwnedByPlayer() && !seeker.CalculatePathLength(w->transform().position(), d)) {
        ++unreachableFree;
        break;
      }
    }
    // Weapons thrown or dropped elsewhere since the last search are found where they lie now.
    for (int moved = 0; moved < 3; ++moved) {
      Weapon& w = ById<Weapon>("w" + std::to_string(rng.Index(weapons)));
      engine::Vec2 to = freeCell(rng.Index(4) == 0);
      w.transform().SetPosition({to.x, to.y, w.transform().position().z});
      Weapon* expected = PlainSearch(seeker);
      EXPECT_EQ(seeker.NearestFreeWeapon(), expected) << "seed " << seed << " after moving " << w.gameObject().name();
    }
  }
  // The layouts include searches with free weapons out of reach.
  EXPECT_GT(unreachableFree, 0);
}

}  // namespace
}  // namespace game::testing
