// The main menu's panels as their templates ship, wired the way a menu
// scene places them: the level selector starts a level behind the scene's
// fade, the gift window opens by itself and closes from today's button,
// the volume sliders store what they are moved to, and the task list draws.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Other/TaskManager.h"
#include "game/UI/MainMenu/LevelSelector.h"
#include "tests/game/GameWorld.h"

using namespace game;

namespace {

// The fade belongs to the scene, not to the selector's template, so `set` passes "#fade" in as
// both the object to switch on and the animator to play. That id may point to an object declared
// further down the list. Fade starts inactive, so finding it active later proves that starting a
// level switched it on.
const char* const kMenu = R"({ "scene": "MainMenu", "objects": [
  { "name": "Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
    "children": [
      { "template": "@templates/LevelSelector.json", "id": "selector",
        "set": { "LevelSelector": { "fadeObject": "#fade", "fadeAnimator": "#fade" } } },
      { "template": "@templates/DailyGift.json", "id": "gift" },
      { "template": "@templates/SoundSettings.json", "id": "sound" } ] },
  { "template": "@templates/TaskList.json", "id": "tasks" },
  { "template": "@templates/Fade.json", "id": "fade", "active": false } ] })";

class MenuTemplatesTest : public game::testing::GameWorld {
 protected:
  // Money has to be in the store before the scene loads: starting from 0, the 50 seen later can
  // only be the gift's payment.
  void SetUp() override {
    GameWorld::SetUp();
    Store().SetInt("Money", 0);
    Load(kMenu);
    Steps(1);
  }
  static void Click(const std::string& name) { Get<engine::Button>(name).Click(); }
};

// The selector blocks input for its first half second. The frame from SetUp plus these 30 outlast
// that; with fewer, the click on Play would be dropped.
TEST_F(MenuTemplatesTest, TheSelectorStartsTheFirstLevelBehindTheFade) {
  Steps(30);
  EXPECT_EQ(Get<engine::Text>("Title").text, "Warehouse\nHigh score 0");
  EXPECT_FALSE(Object("Lock").activeSelf());
  Click("Play");
  EXPECT_EQ(Store().GetInt("LoadedLevel"), 0);
  EXPECT_TRUE(Object("Fade").activeSelf());
  EXPECT_EQ(Get<engine::Animator>("Fade").currentState(), "FadeAnimation");
  EXPECT_TRUE(LevelSelector::isCoolDown);
}

// The money is checked before the click, so the payment comes with the window opening and today's
// button is only needed to close it.
TEST_F(MenuTemplatesTest, TheGiftWindowOpensByItselfAndClosesFromTodaysButton) {
  Steps(16);
  ASSERT_TRUE(Object("GiftWindow").activeSelf());
  EXPECT_EQ(Store().GetInt("Money"), 50);
  EXPECT_EQ(Object("Day0").transform().Find("Amount")->gameObject().GetComponent<engine::Text>()->text, "$50");
  EXPECT_FALSE(Get<engine::Button>("Day1").interactable);
  Click("Day0");
  Steps(15);
  EXPECT_EQ(Named("GiftWindow"), 0);
}

// No frame runs between moving a slider and reading the store, so the write must happen inside
// SetValue. The two values differ so that swapped keys would show.
TEST_F(MenuTemplatesTest, TheVolumeSlidersStoreWhatTheyAreMovedTo) {
  Get<engine::Slider>("MusicSlider").SetValue(-20);
  Get<engine::Slider>("EffectsSlider").SetValue(-6);
  EXPECT_FLOAT_EQ(Store().GetFloat("musicVolume"), -20);
  EXPECT_FLOAT_EQ(Store().GetFloat("fxVolume"), -6);
}

// The set drops duplicates, so its size counts distinct types: a list with types A, B and B would
// give 2 and fail.
TEST_F(MenuTemplatesTest, TheTaskListDrawsThreeKinds) {
  std::set<GameTask::TaskType> kinds;
  for (const GameTask& t : Get<TaskManager>("TaskList").currentTasks.tasks) kinds.insert(t.Type);
  EXPECT_EQ(kinds.size(), 3u);
}

}  // namespace
