// Meshes kept for the run: a scene loaded again with the same floor, walls
// and settings shares its mesh; any change builds a new one.
#include "engine/navigation/NavMeshCache.h"

#include <gtest/gtest.h>

#include "engine/navigation/NavTestLevel.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

TEST(NavMeshCache, SameGeometryAndSettingsShareAMeshAnyChangeBuildsAnew) {
  // The cache lasts for the whole run, so a mesh kept by an earlier test could otherwise answer
  // the first request.
  NavMeshCache::Clear();
  const NavMeshGeometry level{{Rect{{0, 0}, {10, 6}}}, {Rect{{4, 0}, {5, 4}}}};
  std::string error;
  auto first = NavMeshCache::Get(level, NavMeshConfig{}, error);
  ASSERT_TRUE(first) << error;
  // Builds are counted from here, so the checks do not depend on what ran before.
  const int builds = NavMeshCache::buildCount();
  EXPECT_EQ(NavMeshCache::Get(level, NavMeshConfig{}, error), first);
  EXPECT_EQ(NavMeshCache::buildCount(), builds);

  NavMeshGeometry moved = level;
  moved.walls[0].max.y = 4.5f;
  NavMeshConfig wider;
  wider.agentRadius = 0.5f;
  NavMeshGeometry bigger = level;
  bigger.floors.push_back(Rect{{10, 0}, {12, 6}});
  // Each variant differs from the first request in one point: a wall top at 4.5 instead of 4, a
  // wider agent, or a second floor. None may share a mesh, which makes three more builds.
  for (auto [geometry, config] : {std::pair{moved, NavMeshConfig{}}, {level, wider}, {bigger, NavMeshConfig{}}}) {
    auto other = NavMeshCache::Get(geometry, config, error);
    ASSERT_TRUE(other) << error;
    EXPECT_NE(other, first);
    // Ids differ as well, so meshes can be told apart by id alone.
    EXPECT_NE(other->id(), first->id());
  }
  EXPECT_EQ(NavMeshCache::buildCount(), builds + 3);
  NavMeshCache::Clear();
  EXPECT_NE(NavMeshCache::Get(level, NavMeshConfig{}, error), first) << "cleared: built again";
}

TEST(NavMeshCache, ASceneLoadedAgainTakesItsMeshWithoutABuild) {
  NavMeshCache::Clear();
  const NavMesh* first = navtest::LoadLevel(navtest::kWallLevel, {}).Service<NavigationWorld>().mesh();
  ASSERT_NE(first, nullptr);
  const int builds = NavMeshCache::buildCount();
  // The second load is a new scene with its own NavigationWorld, so an equal pointer shows that
  // the mesh came from the cache.
  const NavMesh* again = navtest::LoadLevel(navtest::kWallLevel, {}).Service<NavigationWorld>().mesh();
  EXPECT_EQ(again, first);
  EXPECT_EQ(NavMeshCache::buildCount(), builds);
  // Leaves no scene loaded for the tests that follow.
  SceneManager::UnloadAll();
}

}  // namespace
}  // namespace engine
