// A level started at one of its floors (--floor N): the player at that
// floor's spawn, the camera over it, the earlier floors' enemies gone and
// the floor's own in place; a floor the level lacks, or a scene that is no
// level, is refused naming the scene and its floor count.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "game/Other/FloorStart.h"
#include "game/Other/LevelTaskManager.h"
#include "tests/game/GameWorld.h"

namespace game::testing {
namespace {

class FloorStartTest : public GameWorld {
 protected:
  static engine::Scene& LoadScene(const std::string& name) {
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::SceneManager::LoadNow(name, errors)) << (errors.empty() ? "" : errors.front());
    return *engine::SceneManager::activeScene();
  }
};

TEST_F(FloorStartTest, TheLevelStartsAtTheFloorAsAfterItsExit) {
  engine::Scene& scene = LoadScene("Warehouse");
  ASSERT_EQ(FloorStart::Apply(scene, 1), "");
  Steps(2);
  EXPECT_EQ(LevelTaskManager::floor, 1);
  engine::Vec3 spawn = scene.FindById("spawn1")->transform().position();
  EXPECT_LT(engine::Vec2::Distance(scene.FindById("player")->transform().position().xy(), spawn.xy()), 0.1f);
  EXPECT_LT(engine::Vec2::Distance(scene.FindById("rig")->transform().position().xy(), spawn.xy()), 0.5f);
  for (const char* gone : {"e1", "e2", "e3"}) EXPECT_EQ(scene.FindById(gone), nullptr) << gone;
  for (const char* kept : {"e4", "e5", "e6", "e7"}) EXPECT_NE(scene.FindById(kept), nullptr) << kept;
}

TEST_F(FloorStartTest, AFloorTheLevelLacksOrASceneWithoutFloorsIsRefused) {
  EXPECT_EQ(FloorStart::Apply(LoadScene("Warehouse"), 2), "--floor 2: level 'Warehouse' has 2 floors (0 to 1)");
  EXPECT_EQ(FloorStart::Apply(LoadScene("Range"), 0),
            "--floor 0: scene 'Range' is no level (it has no LevelTaskManager)");
}

}  // namespace
}  // namespace game::testing
