// The nav mesh on its own: clearance from walls, corners, nearest points,
// rays along the mesh and build failures.
#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/CachedLocation.h"
#include "engine/navigation/NavTestLevel.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A point between the rectangle's sides on an axis has a zero gap there, so a point inside gives 0
// and a point beside a face gives the plain gap. From (4.6, 3) to the inner wall, x 5..6 and y
// 1..5, dx is 0.4 and dy is 0. Only past a corner do both gaps count.
float DistanceToRect(Vec2 p, const Rect& r) {
  float dx = std::max({r.min.x - p.x, 0.0f, p.x - r.max.x});
  float dy = std::max({r.min.y - p.y, 0.0f, p.y - r.max.y});
  return std::sqrt(dx * dx + dy * dy);
}

// The least distance from any point of the polyline to any wall.
float Clearance(const std::vector<Vec2>& corners, const std::vector<Rect>& walls) {
  // With fewer than two corners or no walls nothing is measured and this start value comes back,
  // which satisfies any lower bound. Callers therefore need to know that they hold a real path
  // first.
  float least = 1e9f;
  for (size_t i = 1; i < corners.size(); ++i) {
    Vec2 a = corners[i - 1], b = corners[i];
    // Points are taken about 0.01 apart. The floor of one sample avoids dividing zero by zero when
    // both ends coincide, as when a single point is passed twice to measure its own clearance.
    int samples = std::max(1, static_cast<int>(Vec2::Distance(a, b) / 0.01f));
    for (int s = 0; s <= samples; ++s) {
      Vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(samples));
      for (const Rect& w : walls) least = std::min(least, DistanceToRect(p, w));
    }
  }
  return least;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = navtest::LoadLevel(navtest::kWallLevel, {});
    geometry = NavigationWorld::GatherGeometry(scene);
  }
  // Varies only the radius and leaves the other settings at their defaults. A failed build is
  // reported here but still returns null, so each test asserts the mesh before using it.
  std::unique_ptr<NavMesh> Build(float radius) {
    NavMeshConfig config;
    config.agentRadius = radius;
    std::string error;
    auto mesh = NavMesh::Build(geometry, config, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
  }
  NavMeshGeometry geometry;
};

TEST_F(NavMeshTest, GeometryComesFromTheTilemap) {
  ASSERT_EQ(geometry.floors.size(), 1u);
  EXPECT_EQ(geometry.floors[0], (Rect{{0, 0}, {12, 8}}));
  float wallArea = 0;
  for (const Rect& w : geometry.walls) wallArea += w.Size().x * w.Size().y;
  // On the 12 by 8 grid the ring is two rows of 12 and two columns of the remaining 6, and the
  // inner wall is 4 tiles: 40 in all. Comparing area rather than a count leaves open how tiles are
  // merged into rectangles, yet overlapping ones would show.
  EXPECT_FLOAT_EQ(wallArea, 12 * 2 + 6 * 2 + 4);  // outer ring plus the inner wall
}

TEST_F(NavMeshTest, PathGoesRoundTheWallKeepingTheRadiusOff) {
  for (float radius : {0.2f, 0.35f, 0.6f}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    auto mesh = Build(radius);
    ASSERT_TRUE(mesh);
    std::vector<Vec2> corners;
    ASSERT_EQ(mesh->FindPath({2.5f, 2}, {8.5f, 2}, corners), NavPathStatus::Complete);
    // Start, one turn at each top corner of the wall, and the end make four; a rounder path may
    // have more.
    ASSERT_GE(corners.size(), 4u);
    EXPECT_LT(Vec2::Distance(corners.front(), {2.5f, 2}), 1e-3f);
    EXPECT_LT(Vec2::Distance(corners.back(), {8.5f, 2}), 1e-3f);
    // The turns hug the wall's top corners, a radius away.
    for (size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GT(corners[i].y, 5.0f) << "corner " << i;
    // For radius 0.35 the ideal turn is (4.65, 5.35). The slack of 0.25 allows for the mesh being
    // built from cells.
    EXPECT_LT(Vec2::Distance(corners[1], {5 - radius, 5 + radius}), 0.25f);
    EXPECT_LT(Vec2::Distance(corners[corners.size() - 2], {6 + radius, 5 + radius}), 0.25f);
    EXPECT_GE(Clearance(corners, geometry.walls), radius - 0.01f);
  }
}

TEST_F(NavMeshTest, CorridorNarrowerThanTheAgentDoesNotConnect) {
  auto mesh = Build(1.2f);  // the corridor is 2 wide
  ASSERT_TRUE(mesh);
  std::vector<Vec2> corners;
  // At radius 1.2 the corridor would need a width of 2.4. The left room, 4 wide, still keeps floor
  // from about x 2.2 to 3.8, so the start is on the mesh and only the link between the rooms is
  // lost.
  EXPECT_EQ(mesh->FindPath({2.5f, 3}, {8.5f, 3}, corners), NavPathStatus::Partial);
  ASSERT_FALSE(corners.empty());
  EXPECT_LT(corners.back().x, 5.0f);  // ends in the start's room
}

TEST_F(NavMeshTest, NearestPointKeepsTheRadiusOffWalls) {
  auto mesh = Build(0.35f);
  ASSERT_TRUE(mesh);
  auto onMesh = mesh->NearestPoint({3, 3});
  ASSERT_TRUE(onMesh);
  EXPECT_LT(Vec2::Distance(*onMesh, {3, 3}), 1e-3f);

  // The mesh keeps 0.4 (the radius rounded up to whole cells) off walls.
  const std::pair<Vec2, Vec2> cases[] = {
      {{5.3f, 3}, {4.6f, 3}},          // in the wall, nearer its left side
      {{5.7f, 3}, {6.4f, 3}},          // nearer its right side
      {{-0.5f, 4}, {1.4f, 4}},         // outside the level
      {{11.8f, 7.9f}, {10.6f, 6.6f}},  // in the corner of the outer wall
  };
  // The expected points are wall faces moved by 0.4: 5 - 0.4 = 4.6 and 6 + 0.4 = 6.4 at the inner
  // wall, 1 + 0.4 = 1.4 at the outer one, and (11 - 0.4, 7 - 0.4) in the corner.
  for (auto [off, expected] : cases) {
    SCOPED_TRACE("from " + std::to_string(off.x) + ", " + std::to_string(off.y));
    auto p = mesh->NearestPoint(off);
    ASSERT_TRUE(p);
    EXPECT_LT(Vec2::Distance(*p, expected), 0.02f) << p->x << ", " << p->y;
    EXPECT_GE(Clearance({*p, *p}, geometry.walls), 0.35f);
  }
  EXPECT_FALSE(mesh->NearestPoint({30, 30}));  // beyond the search extent
}

// A remembered location is that of the current point on the current mesh.
TEST_F(NavMeshTest, CachedLocationFollowsThePointAndTheMesh) {
  // Two radii give the same point different answers, so a location kept from the wrong mesh would
  // be noticed.
  auto wide = Build(0.35f), narrow = Build(0.15f);
  ASSERT_TRUE(wide && narrow);
  EXPECT_NE(wide->id(), narrow->id());
  CachedLocation cache;
  struct Step {
    const NavMesh* mesh;
    Vec2 point;
  };
  // The order matters, as each step changes what the cache last saw: an exact repeat, a new mesh
  // with the same point, a new point on the same mesh, a point with no location, and then a valid
  // one after that empty result.
  const Step steps[] = {{wide.get(), {5.3f, 3}},   {wide.get(), {5.3f, 3}}, {narrow.get(), {5.3f, 3}},
                        {narrow.get(), {5.7f, 3}}, {wide.get(), {30, 30}},  {wide.get(), {3, 3}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.point.x) + (s.mesh == wide.get() ? " wide" : " narrow"));
    auto expected = s.mesh->Locate(s.point), got = cache.Get(*s.mesh, s.point);
    ASSERT_EQ(got.has_value(), expected.has_value());
    if (!expected) continue;
    EXPECT_EQ(got->point, expected->point);
    EXPECT_EQ(got->region, expected->region);
  }
}

TEST_F(NavMeshTest, RaycastStopsWhereTheMeshEnds) {
  auto mesh = Build(0.35f);
  ASSERT_TRUE(mesh);
  auto hit = mesh->Raycast({2.5f, 3}, {8.5f, 3});
  ASSERT_TRUE(hit);
  // The mesh edge lies at 4.6 rather than 4.65 because of the rounding to cells, which the
  // tolerance covers.
  EXPECT_NEAR(hit->point.x, 5 - 0.35f, 0.11f);
  EXPECT_NEAR(hit->point.y, 3, 1e-3f);
  EXPECT_NEAR(hit->distance, hit->point.x - 2.5f, 1e-3f);
  // An empty result means the whole segment lies on the mesh. The end at y 6.5 is just below the
  // mesh's upper edge at 6.6.
  EXPECT_FALSE(mesh->Raycast({2.5f, 2}, {2.5f, 6.5f}));
  // A start inside the wall is off the mesh already, so the ray ends where it begins.
  auto fromWall = mesh->Raycast({5.5f, 3}, {8.5f, 3});
  ASSERT_TRUE(fromWall);
  EXPECT_EQ(fromWall->distance, 0);
}

TEST(NavMeshGeometry, StaticBoxesTaggedWallCutTheFloor) {
  // All three boxes fill x 5..6, y 5..7, which is exactly the corridor above the wall. They differ
  // only in tag and in having a body, so the tag and the missing Rigidbody2D alone decide which
  // one cuts the floor.
  auto box = [](const char* name, const char* tag, const char* body) {
    return std::string(R"({ "name": ")") + name + R"(", "tag": ")" + tag +
           R"(", "position": [5.5, 6], "components": [ )" + body + R"({ "type": "BoxCollider2D", "size": [1, 2] } ] })";
  };
  Scene& scene = navtest::LoadLevel(navtest::kWallLevel,
                                    {box("Gate", "Wall", ""), box("Crate", "Untagged", ""),
                                     box("Door", "Wall", R"({ "type": "Rigidbody2D", "bodyType": "kinematic" }, )")});
  const Tilemap& map = *scene.FindObject("Level")->GetComponent<Tilemap>();
  ASSERT_TRUE(scene.FindService<PhysicsWorld>());
  // Without these physics walls the count below could not show that tile walls are gathered once,
  // and not again as tagged boxes.
  ASSERT_FALSE(scene.FindService<PhysicsWorld>()->WallsOf(map).empty());  // the physics made its tile walls
  NavMeshGeometry g = NavigationWorld::GatherGeometry(scene);
  size_t tileWalls = map.SolidRects().size();
  ASSERT_EQ(g.walls.size(), tileWalls + 1);  // the gate only, and the tile walls once
  EXPECT_EQ(g.walls.back(), (Rect{{5, 5}, {6, 7}}));

  std::string error;
  auto mesh = NavMesh::Build(g, NavMeshConfig{}, error);
  ASSERT_TRUE(mesh) << error;
  std::vector<Vec2> corners;
  EXPECT_EQ(mesh->FindPath({2.5f, 2}, {8.5f, 2}, corners), NavPathStatus::Partial);  // the gate closes the corridor
}

TEST_F(NavMeshTest, BuildFailuresSayWhy) {
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshConfig config;
    const char* says;
  };
  NavMeshConfig zeroCell;
  zeroCell.cellSize = 0;
  NavMeshConfig huge;
  // The interior is only 6 high, so no point is more than 3 away from a wall.
  huge.agentRadius = 5;
  NavMeshGeometry nanFloor{{Rect{{0, 0}, {NAN, 4}}}, {}};
  const Case cases[] = {
      {"no floor", {}, {}, "no floor"},
      {"zero cell size", geometry, zeroCell, "cell size"},
      {"NaN floor", nanFloor, {}, "not finite"},
      {"radius fills the level", geometry, huge, "no walkable floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(NavMesh::Build(c.geometry, c.config, error));
    // Only a fragment of the message is matched, so its wording may change around that fragment.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
