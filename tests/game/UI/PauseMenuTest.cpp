// The pause menu: pausing, and the three ways out of a level, each of which
// fades, waits 2 s of game time (also when paused) and loads a scene.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/PauseMenu.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

class PauseMenuTest : public LevelWorld {
 protected:
  static constexpr Vec2 kSpawn0{2, 2}, kSpawn1{12, 8};
  void SetUp() override {
    LevelWorld::SetUp();
    std::string objects = Room(16, 10) + ",\n" + Manager(R"("spawns": ["#spawn0", "#spawn1"],
                              "floors": [ { "enemiesToKill": 5 }, { "enemiesToKill": 5 } ])") +
                          ",\n" + Point("spawn1", kSpawn1);
    UseSceneFiles(
        {{"TestLevel", LevelText(objects, {8, 8})}, {"MainMenu", R"({ "scene": "MainMenu", "objects": [] })"}},
        "TestLevel");
    Steps(1);
  }
  static PauseMenu& Menu() { return Get<PauseMenu>("PauseMenu"); }
  static bool PanelShown() { return Object("PausePanel").activeSelf(); }
  static bool Near(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 0.05f; }
  // Floor 1 reached with 250 points, the music at 13.5 s, the game paused.
  static void PausedOnFloorOne() {
    ScoreCounter::LoadScore(250);
    Level().MoveNextLevel();
    Get<engine::AudioSource>("Music").SetTime(13.5f);
    Menu().StartPause();
  }
  static void Press(engine::Key k) {
    engine::Input::InjectKey(k, true);
    Steps(1);
    engine::Input::InjectKey(k, false);
    Steps(1);
  }
};

TEST_F(PauseMenuTest, PausingStopsGameTime) {
  Menu().StartPause();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(PanelShown());
  float t = Now();
  Steps(10);
  EXPECT_EQ(Now(), t);
  Menu().Unpause();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(PanelShown());

  SavesManager::InputForPC = true;  // Escape opens and closes it on PC
  Press(engine::Key::Escape);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Press(engine::Key::Escape);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, EveryWayOutLoadsTwoSecondsLaterEvenWhenPaused) {
  struct Case {
    const char* what;
    void (PauseMenu::*way)();
    const char* scene;
    int floor;
    int paid;
  };
  const Case cases[] = {
      {"the checkpoint reloads at the floor reached and pays nothing", &PauseMenu::LoadCheckpoint, "TestLevel", 1, 0},
      {"a restart pays and starts again at floor 0", &PauseMenu::RestartLevel, "TestLevel", 0, 25},
      {"the exit pays and goes to the main menu", &PauseMenu::ExitToMainMenu, "MainMenu", 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::SceneManager::LoadNow("TestLevel", errors));
    Store().SetInt("Money", 0);
    analytics->finished.clear();
    Steps(1);
    PausedOnFloorOne();
    const engine::Scene* before = &Active();
    (Menu().*c.way)();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Get<engine::Animator>("Fade").currentState(), "FadeAnimation");
    ASSERT_EQ(analytics->finished.size(), 1u);
    EXPECT_FALSE(analytics->finished[0].completed);
    EXPECT_FLOAT_EQ(analytics->finished[0].score, 250);
    EXPECT_EQ(Store().GetInt("Money", 0), c.paid);
    Steps(98);  // 1.96 s
    EXPECT_EQ(&Active(), before);
    ASSERT_TRUE(StepUntil([&] { return &Active() != before; }, 0.1f)) << "no load after 2 s";
    Steps(1);
    EXPECT_EQ(Active().name(), c.scene);
    EXPECT_EQ(LevelTaskManager::floor, c.floor);
    EXPECT_EQ(Store().GetInt("Money", 0), c.paid);
    if (std::string(c.scene) == "TestLevel") {
      EXPECT_TRUE(Near(PositionOf("Player"), c.floor == 1 ? kSpawn1 : kSpawn0));
      EXPECT_EQ(ScoreCounter::Score(), c.floor == 1 ? 250 : 0);
      EXPECT_NEAR(Get<engine::AudioSource>("Music").time(), c.floor == 1 ? 13.5f : 0.0f, 0.1f);
    }
  }
}

TEST_F(PauseMenuTest, TheFirstWayOutWinsUntilTheSceneChanges) {
  PausedOnFloorOne();
  const engine::Scene* before = &Active();
  Menu().LoadCheckpoint();
  Steps(25);
  Menu().RestartLevel();  // ignored: no pay, no reset
  Steps(25);
  Menu().LoadCheckpoint();  // a dead player's second tap: ignored
  EXPECT_EQ(analytics->finished.size(), 1u);
  EXPECT_EQ(Store().GetInt("Money", 0), 0);
  EXPECT_EQ(LevelTaskManager::floor, 1);
  ASSERT_TRUE(StepUntil([&] { return &Active() != before; }, 1.2f));
  const engine::Scene* reloaded = &Active();
  Steps(80);
  EXPECT_EQ(&Active(), reloaded) << "one way out, one load";
  EXPECT_EQ(LevelTaskManager::floor, 1);

  Menu().RestartLevel();  // the new scene takes a way out again
  EXPECT_EQ(Store().GetInt("Money", 0), 25);
  ASSERT_TRUE(StepUntil([&] { return &Active() != reloaded; }, 2.2f));
  EXPECT_EQ(LevelTaskManager::floor, 0);
}

}  // namespace
}  // namespace game::testing
