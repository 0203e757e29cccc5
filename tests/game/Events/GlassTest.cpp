// Glass breaks once, for bullets and melee blows only, and lets them through.
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/Events/Glass.h"
#include "game/Player/WeaponManager.h"
#include "game/Weapon/Fists.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Sends bullets, a punch and the walking player at one pane, then compares its flag, its sprite
// and the number of shards effects. LoadWith builds a new level for each case with the bullets
// already in flight, so distances and step counts belong together: at 10 units a second a bullet
// covers 0.2 units per step.
constexpr Vec2 kGlass{10, 6};
constexpr Vec2 kAside{4, 3};           // the player, out of every path
constexpr Vec2 kBelowGlass{10, 5.2f};  // the player, punching up into the glass

class GlassTest : public LevelWorld {
 protected:
  // Bullets at x (and y = 6) fly +x through the glass, 10 units a second.
  void LoadWith(const std::vector<float>& bulletsAt, Vec2 player) {
    std::string objects = Room(16, 10) + ",\n" + Manager("", player) + R"(,
      { "template": "@templates/Glass.json", "id": "glass", "position": )" +
                          At(kGlass) + " }";
    // Names run B0, B1 and so on in the order of `bulletsAt`; the test finds the bullets again by
    // these names.
    for (size_t i = 0; i < bulletsAt.size(); ++i)
      objects += R"(,
      { "template": "@templates/Bullet.json", "name": "B)" +
                 std::to_string(i) + R"(", "position": )" + At({bulletsAt[i], kGlass.y}) + R"(,
        "set": { "Bullet": { "speed": 500, "destroyTime": 10, "launchedByPlayer": true } } })";
    LoadHere(objects, player);
    Steps(1);
  }
  static Glass& Pane() { return Get<Glass>("Glass"); }
  static std::string Shown() {
    // A renderer without a sprite gives an empty string, so a comparison fails with a readable
    // message.
    const auto& sprite = Get<engine::SpriteRenderer>("Glass").sprite;
    return sprite ? sprite.path() : "";
  }
};

TEST_F(GlassTest, BreaksOnceForBulletsAndBlowsOnly) {
  enum class Then { Wait, Punch, WalkThrough };
  struct Case {
    const char* name;
    std::vector<float> bulletsAt;
    Then then;
    bool broken;
  };
  const std::vector<Case> cases = {
      {"a bullet", {8}, Then::Wait, true},
      {"hit twice: the second bullet changes nothing", {8, 6}, Then::Wait, true},
      {"a punch", {}, Then::Punch, true},
      {"a punch, then a bullet", {6}, Then::Punch, true},
      {"the player walking through", {}, Then::WalkThrough, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWith(c.bulletsAt, c.then == Then::Punch ? kBelowGlass : kAside);
    if (c.then == Then::Punch) {
      // Angle 90 faces +y, towards the pane 0.8 units above the player.
      Object("Player").transform().SetAngle(90);
      Fists& fists = *WeaponManager::Fists.Get();
      // The fists must be ready before Shoot, and the assert stops the test if they are not within
      // 2 s.
      ASSERT_TRUE(StepUntil([&] { return fists.canShoot; }, 2));
      fists.Shoot();
    }
    if (c.then == Then::WalkThrough) Place("Player", kGlass);
    // After this and the step in LoadWith, a bullet from x = 8 is near 14.2 and one from x = 6
    // near 12.2: both beyond the 11 checked below and short of the wall at 16.
    Steps(30);  // 0.6 s: every bullet has passed the glass, none has reached the far wall
    EXPECT_EQ(Pane().isDestroyed, c.broken);
    EXPECT_EQ(Shown(), c.broken ? "sprites/props/glass_broken.png" : "sprites/props/glass.png");
    EXPECT_EQ(Named("GlassShards"), c.broken ? 1 : 0) << "one shards effect however often it is hit";
    for (size_t i = 0; i < c.bulletsAt.size(); ++i)
      EXPECT_GT(PositionOf("B" + std::to_string(i)).x, kGlass.x + 1) << "the glass does not stop bullets";
  }
}

TEST_F(GlassTest, TheBreakSoundsAndItsShardsGoAfterThreeSeconds) {
  LoadWith({8}, kAside);
  // Stops on the step of the break, so the shards' age is counted from there; the bullet needs
  // about 0.2 s for its 2 units.
  ASSERT_TRUE(StepUntil([] { return Pane().isDestroyed; }, 1));
  EXPECT_TRUE(Get<engine::AudioSource>("Glass").isPlaying());
  EXPECT_EQ(PositionOf("GlassShards"), kGlass);
  // 145 steps are 2.9 s and ten more make 3.1 s, one check on each side of the three seconds.
  Steps(145);
  EXPECT_EQ(Named("GlassShards"), 1);
  Steps(10);
  EXPECT_EQ(Named("GlassShards"), 0);
}

}  // namespace
}  // namespace game::testing
