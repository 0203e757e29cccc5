// NavAgent moving its object through a Box2D body: it still walks its path
// and arrives, and bumping into another body gives both a collision enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavTestLevel.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Names the objects this one collided with.
class Bumps : public Component {
 public:
  // Kept in the order of the contacts, so the first entry is the first object hit. A name can
  // appear again if the two part and touch once more.
  std::vector<std::string> with;
  void OnCollisionEnter(Collision2D& c) override {
    // The other object is tested for null before its name is read.
    if (GameObject* o = c.gameObject()) with.push_back(o->name());
  }
};

// Builds the JSON of one scene object with a body and a circle of radius 0.3. The text in extra
// goes straight behind the collider, so it must be empty or start with a comma. The id and layer
// are pasted in unescaped and must hold no quotes. The id also serves as the name, which is what
// Bumps records.
std::string Body(const std::string& id, const std::string& layer, float x, float y, const std::string& extra) {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "layer": ")" + layer + R"(", "position": [)" +
         std::to_string(x) + ", " + std::to_string(y) +
         R"(], "components": [ { "type": "Rigidbody2D", "fixedRotation": true },
             { "type": "CircleCollider2D", "radius": 0.3 })" +
         extra + " ] }";
}

TEST(NavAgentBody, WalksItsBodyRoundTheWallAndArrives) {
  Scene& scene =
      navtest::LoadLevel(navtest::kWallLevel, {Body("enemy", "Enemy", 2.5f, 2, R"(, { "type": "NavAgent" })")});
  GameObject& enemy = *scene.FindById("enemy");
  NavAgent& agent = *enemy.GetComponent<NavAgent>();
  Rigidbody2D& body = *enemy.GetComponent<Rigidbody2D>();
  ASSERT_TRUE(agent.SetDestination(Vec3{8.5f, 2, 0}));
  float highest = 0;
  bool sawBodyMove = false;
  // The condition runs again as the level is stepped, so it also gathers the peak height and the
  // speed on the way. Arrival shows as the path being gone, within 10 seconds.
  ASSERT_TRUE(navtest::RunUntil(
      [&] {
        // The start and the goal both lie at y = 2, so a height above 5 can come only from the way
        // round the wall.
        highest = std::max(highest, enemy.transform().position().y);
        sawBodyMove = sawBodyMove || body.velocity().Length() > 1;
        return !agent.hasPath();
      },
      10));
  EXPECT_TRUE(sawBodyMove);  // it moved by the body's velocity, not by teleports
  EXPECT_GT(highest, 5.0f);
  EXPECT_LT(Vec2::Distance(enemy.transform().position().xy(), {8.5f, 2}), 0.05f);
  // A condition that is never true makes RunUntil just let the given time pass.
  navtest::RunUntil([] { return false; }, 0.1f);
  EXPECT_LT(body.velocity().Length(), 1e-4f);  // left standing, not sliding on
}

// All three points lie on y = 6: the enemy at 2, the player at 6, the goal at 10. The player thus
// stands in the straight way, and the circles touch after 4 - 2 * 0.3 = 3.4 of walking.
TEST(NavAgentBody, BumpingADynamicBodyGivesBothACollisionEnter) {
  Scene& scene = navtest::LoadLevel(navtest::kWallLevel, {Body("enemy", "Enemy", 2, 6, R"(, { "type": "NavAgent" })"),
                                                          Body("player", "Player", 6, 6, "")});
  Bumps& enemyBumps = scene.FindById("enemy")->AddComponent<Bumps>();
  Bumps& playerBumps = scene.FindById("player")->AddComponent<Bumps>();
  NavAgent& agent = *scene.FindById("enemy")->GetComponent<NavAgent>();
  ASSERT_TRUE(agent.SetDestination(Vec3{10, 6, 0}));
  // Waits until both sides have been told. The ASSERTs after it guard the reads of the first
  // entries if the time runs out.
  navtest::RunUntil([&] { return !enemyBumps.with.empty() && !playerBumps.with.empty(); }, 3);
  ASSERT_FALSE(enemyBumps.with.empty());
  ASSERT_FALSE(playerBumps.with.empty());
  EXPECT_EQ(enemyBumps.with[0], "player");
  EXPECT_EQ(playerBumps.with[0], "enemy");
}

TEST(NavAgentBody, DisablingTheAgentStopsItsBody) {
  Scene& scene = navtest::LoadLevel(navtest::kWallLevel, {Body("enemy", "Enemy", 2, 2, R"(, { "type": "NavAgent" })")});
  GameObject& enemy = *scene.FindById("enemy");
  NavAgent& agent = *enemy.GetComponent<NavAgent>();
  ASSERT_TRUE(agent.SetDestination(Vec3{2, 6, 0}));
  navtest::RunUntil([] { return false; }, 0.4f);
  agent.SetEnabled(false);
  // The place is noted 0.04 s after disabling and not at once, so motion still under way at that
  // moment does not count. Over the next half second the body must not drift.
  navtest::RunUntil([] { return false; }, 0.04f);
  Vec2 held = enemy.transform().position().xy();
  navtest::RunUntil([] { return false; }, 0.5f);
  EXPECT_LT(Vec2::Distance(enemy.transform().position().xy(), held), 1e-4f);
}

}  // namespace
}  // namespace engine
