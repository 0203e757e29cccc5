// The pause menu: pausing, and the three ways out of a level, each of which
// fades, waits 2 s of game time (also when paused) and loads a scene.
#include <SDL.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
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

// Pads plugged in and pulled out mid-level, through SDL's virtual pads:
// nothing breaks, and only the pad in use going away pauses the game.
TEST_F(PauseMenuTest, ThePadInUseGoingAwayPausesTheLevel) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  auto pump = [] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) engine::SdlInput::Translate(e, {});
    Steps(1);
  };
  auto attach = [] {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  };
  // Device indices shift as pads go; each is found by its instance id.
  auto detach = [](SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return SDL_JoystickDetachVirtual(i) == 0;
    return false;
  };
  int first = attach(), second = attach();
  ASSERT_GE(first, 0) << SDL_GetError();
  ASSERT_GE(second, 0) << SDL_GetError();
  SDL_JoystickID held = SDL_JoystickGetDeviceInstanceID(first), other = SDL_JoystickGetDeviceInstanceID(second);
  pump();
  EXPECT_EQ(engine::Input::gamepadCount(), 2);

  // The first pad walks the player: it is the one in use.
  SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(held), SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pump();
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1);
  ASSERT_TRUE(detach(other));
  pump();
  EXPECT_EQ(engine::Input::gamepadCount(), 1);
  EXPECT_FALSE(PanelShown()) << "a pad nobody held went away";
  ASSERT_TRUE(detach(held));
  pump();
  EXPECT_EQ(engine::Input::gamepadCount(), 0);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0) << "the stick it left pushed is let go";
  pump();
  EXPECT_TRUE(PanelShown()) << "it stays paused";

  // Plugged in again while paused, and used: nothing more happens.
  int again = attach();
  ASSERT_GE(again, 0) << SDL_GetError();
  pump();
  EXPECT_EQ(engine::Input::gamepadCount(), 1);
  EXPECT_TRUE(PanelShown());
  engine::SdlInput::CloseControllers();
  detach(SDL_JoystickGetDeviceInstanceID(again));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
