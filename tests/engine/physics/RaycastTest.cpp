/*
 * Checks what rays through the physics world report: which colliders, in what order, at what
 * distance, and how masks, triggers and switched-off parts change that. The tests put circles
 * around one tile wall, cast along simple lines where the distances can be worked out by hand, and
 * compare object names through Names. Two tests sweep a grid of origins instead and check one
 * query against another, RaycastUntil against RaycastAll and BoundsDistance against actual hit
 * distances. Changes to transforms or to the tilemap are followed by a step or a sync before the
 * next cast.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Tilemap.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// A tile level: row 0 is the top; the bottom-left corner is at (0, 0), so
// the wall column is x ∈ [4, 5], y ∈ [0, 3].
const char* kLevel = R"(
  { "name": "Level", "components": [ { "type": "Tilemap", "rows": ["....#...", "....#...", "....#..."],
      "legend": [ { "symbol": "#", "solid": true }, { "symbol": "." } ] } ] })";

// The text begins with a comma, so it can only follow another object such as the level. The radius
// of 0.4 puts the left edge of an enemy at x 2 on 1.6.
std::string Enemy(const char* name, float x, float y) {
  return std::string(R"(, { "name": ")") + name + R"(", "layer": "Enemy", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "components": [
      { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.4 } ] })";
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.collider->gameObject().name());
  return out;
}

class Raycasts : public PhysicsFixture {};

TEST_F(Raycasts, TileWallsAreMergedTaggedStaticBoxes) {
  Scene& scene = LoadObjects(kLevel);
  auto walls = scene.Service<PhysicsWorld>().WallsOf(*Object("Level").GetComponent<Tilemap>());
  ASSERT_EQ(walls.size(), 1u) << "one column of three tiles is one box";
  EXPECT_EQ(walls[0]->tag(), "Wall");
  EXPECT_EQ(walls[0]->layer(), "Wall");
  // The nearest point of the merged box to the origin side is its left face, at x 4.
  EXPECT_EQ(walls[0]->GetComponent<Collider2D>()->ClosestPoint({0, 1.5f}).x, 4.0f);
  // Switching the tile layer off takes its walls out; on again puts them back.
  Object("Level").GetComponent<Tilemap>()->SetEnabled(false);
  // The walls follow the tilemap's switch during a step, so one has to run before the ray is cast.
  Steps(1);
  EXPECT_TRUE(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 10).empty());
  Object("Level").GetComponent<Tilemap>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 10).size(), 1u);
}

TEST_F(Raycasts, HitsComeNearestFirstWithWallsInTheirPlace) {
  LoadObjects(std::string(kLevel) + Enemy("Near", 2, 1.5f) + Enemy("Far", 7, 1.5f));
  // From the left: the near enemy, then the wall, then the far enemy.
  auto hits = Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 15);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Near", "Wall", "Far"}));
  // The centre at 2 less the radius 0.4.
  EXPECT_NEAR(hits[0].distance, 1.6f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hits[1].point.x, 4.0f, 1e-3f);
  EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-3f);
  EXPECT_TRUE(hits[1].collider->gameObject().CompareTag("Wall"));
  // From the right: the wall is nearer than the target.
  EXPECT_EQ(Names(Physics2D::RaycastAll({8, 1.5f}, {-1, 0}, 15)), (std::vector<std::string>{"Far", "Wall", "Near"}));
  // This ray starts between the wall's right face at 5 and the far enemy and points away from that
  // enemy, so only what lies to the left is reported.
  EXPECT_EQ(Names(Physics2D::RaycastAll({5.2f, 1.5f}, {-1, 0}, 15)), (std::vector<std::string>{"Wall", "Near"}));
  // The length limits the ray.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 3.9f)), (std::vector<std::string>{"Near"}));
}

// A ray that stops at walls gives what the full ray gives up to its first
// wall, from every side, from inside a wall and inside a body.
TEST_F(Raycasts, UntilAWallIsTheFullRayCutAfterItsFirstWall) {
  // Flush, centred at 5.4 with radius 0.4, just touches the wall's face at x 5. That gives rays
  // where body and wall are met at almost the same distance, and both queries must order them
  // alike.
  LoadObjects(std::string(kLevel) + Enemy("Near", 2, 1.5f) + Enemy("Far", 7, 1.5f) + Enemy("Flush", 5.4f, 0.5f));
  const RayStop walls = [](const Collider2D& c) { return c.gameObject().CompareTag("Wall"); };
  // Shrinking the list to end at the first wall also ends the loop, since the next index equals
  // the new size.
  auto cut = [&](std::vector<RaycastHit2D> hits) {
    for (size_t i = 0; i < hits.size(); ++i)
      if (walls(*hits[i].collider)) hits.resize(i + 1);
    return Names(hits);
  };
  EXPECT_EQ(Names(Physics2D::RaycastUntil({0, 1.5f}, {1, 0}, 15, walls)), (std::vector<std::string>{"Near", "Wall"}));
  // Starting inside the wall, the wall is the first hit, so the enemy beyond it at x 7 is left
  // out.
  EXPECT_EQ(Names(Physics2D::RaycastUntil({4.5f, 1.5f}, {1, 0}, 15, walls)), (std::vector<std::string>{"Wall"}));
  for (float x = -1; x <= 9; x += 0.7f)
    for (float y = -0.5f; y <= 3.5f; y += 0.5f)
      for (int a = 0; a < 16; ++a) {
        // 0.3927 radians is 22.5 degrees, so the 16 directions make a full circle.
        Vec2 from{x, y}, dir{std::cos(static_cast<float>(a) * 0.3927f), std::sin(static_cast<float>(a) * 0.3927f)};
        ASSERT_EQ(Names(Physics2D::RaycastUntil(from, dir, 12, walls)), cut(Physics2D::RaycastAll(from, dir, 12)))
            << "from " << x << ", " << y << " at " << static_cast<float>(a) * 22.5f << " degrees";
      }
}

// A ray shorter than a collider's bounds distance never meets it; one that
// meets it is at least that long. A switched-off collider is out of reach.
TEST_F(Raycasts, BoundsDistanceIsAReachNoRayBeatsAndWithinItsBox) {
  LoadObjects(std::string(kLevel) + Enemy("Target", 7, 1.5f));
  Collider2D& target = *Object("Target").GetComponent<Collider2D>();
  // 7 - 0.4 - 2 = 4.6. Straight along an axis the bounds and the circle meet at the same point.
  EXPECT_NEAR(target.BoundsDistance({2, 1.5f}), 4.6f, 1e-3f);
  EXPECT_EQ(target.BoundsDistance({7, 1.5f}), 0);
  for (float x = 1; x <= 9; x += 0.5f)
    for (float y = -2; y <= 5; y += 0.5f) {
      Vec2 from{x, y}, to{7, 1.5f};
      // From the centre itself the direction would be zero, and such a ray hits nothing.
      if (from == to) continue;
      float reach = target.BoundsDistance(from);
      bool hit = false;
      // The direction is not normalized, yet the hit distance is compared in world units, so its
      // length must not scale the result. Aiming at the centre makes every ray meet the circle.
      for (auto& h : Physics2D::RaycastAll(from, to - from, 20))
        if (h.collider.Get() == &target) {
          hit = true;
          EXPECT_GE(h.distance, reach - 1e-4f) << "from " << x << ", " << y;
          // An upper limit as well, as a reach of 0 everywhere would pass the check above. On a
          // diagonal the circle lies a little behind its box's corner, hence the slack.
          EXPECT_LE(h.distance, reach * 1.5f + 0.6f) << "a loose box says little";
        }
      EXPECT_TRUE(hit) << "from " << x << ", " << y;
    }
  target.SetEnabled(false);
  // Infinity compares greater than any ray length, so a caller testing reach needs no special
  // case.
  EXPECT_EQ(target.BoundsDistance({2, 1.5f}), INFINITY);
}

TEST_F(Raycasts, TheCasterIsAmongTheHitsWhenTheRayStartsInsideIt) {
  LoadObjects(std::string(kLevel) + Enemy("Caster", 2, 1.5f) + Enemy("Target", 3.2f, 1.5f));
  auto hits = Physics2D::RaycastAll({2, 1.5f}, {1, 0}, 10);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Caster", "Target", "Wall"}));
  // A ray that begins inside a collider reports it at distance 0, so it sorts ahead of the rest.
  // Callers that want to skip the caster can tell it by its rigidbody.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].rigidbody(), &Body("Caster"));
}

TEST_F(Raycasts, TriggersCountSwitchedOffCollidersDoNotAndMasksSelect) {
  LoadObjects(std::string(kLevel) + Enemy("Enemy", 2, 1.5f) + R"(,
    { "name": "Zone", "layer": "Zone", "position": [1, 1.5], "components": [
        { "type": "BoxCollider2D", "size": [0.5, 3], "isTrigger": true } ] })");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 10)), (std::vector<std::string>{"Zone", "Enemy", "Wall"}));
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 10, Physics2D::LayerMask({"Wall", "Enemy"}))),
            (std::vector<std::string>{"Enemy", "Wall"}));
  // No step follows: the very next ray must already miss the switched-off collider.
  Object("Enemy").GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 10)), (std::vector<std::string>{"Zone", "Wall"}));
  EXPECT_TRUE(Physics2D::RaycastAll({0, 1.5f}, {0, 0}, 10).empty()) << "no direction, no ray";
  EXPECT_TRUE(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, 0).empty());
  // Rays without direction or length give an empty result and must not report an error either.
  EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(Raycasts, AMovedTransformIsSeenAfterTheNextStep) {
  LoadObjects(std::string(kLevel) + Enemy("Enemy", 2, 1.5f));
  Place("Enemy", {2, 8});
  // Brings the moved transform into the physics world without advancing time; further down a step
  // does the same on its own.
  Physics2D::SyncTransforms();
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 8}, {1, 0}, 10)), (std::vector<std::string>{"Enemy"}));
  Place("Enemy", {2, -8});
  Steps(1);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, -8}, {1, 0}, 10)), (std::vector<std::string>{"Enemy"}));
}

}  // namespace
}  // namespace engine::testing
