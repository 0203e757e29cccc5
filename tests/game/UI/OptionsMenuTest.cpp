/*
 * Opens the options panel from its template and works it through its slider, buttons and methods.
 * A change is followed from the control to the store, to the label and, for the controls mode, to
 * the static flag and the mouse setting of Input. The panel is also closed and opened again to
 * show that it reads the store each time it appears. Resetting is tested apart, since it empties
 * the store and asks for a scene load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/OptionsMenu.h"
#include "tests/game/GameWorld.h"

using namespace game;

namespace {

// The options panel as the menus use it, open on a canvas.
const char* const kPanel = R"({ "scene": "S", "objects": [
  { "name": "Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
    "children": [ { "template": "@templates/OptionsPanel.json", "id": "options" } ] } ] })";

class OptionsMenuTest : public game::testing::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The flag is static and outlives a scene, and one test toggles it. It is set before the panel
    // loads so that each test starts from the PC controls.
    SavesManager::InputForPC = true;
    Load(kPanel);
    Steps(1);
  }
  static OptionsMenu& Menu() { return ById<OptionsMenu>("options"); }
  static std::string Label(const std::string& name) { return Get<engine::Text>(name).text; }
};

TEST_F(OptionsMenuTest, EachOptionIsStoredAndShownOnItsLabel) {
  EXPECT_EQ(Label("ShakeLabel"), "Screen shake 100%");
  Get<engine::Slider>("ShakeSlider").SetValue(35);
  EXPECT_EQ(Store().GetInt("ShakeIntensity"), 35);
  EXPECT_EQ(Label("ShakeLabel"), "Screen shake 35%");

  // Three settings in a ring: 0 to 1, then 2, then back to 0, so three presses end where they
  // began.
  Menu().NextKillFlash();
  EXPECT_EQ(Store().GetInt("FlashReduction"), 1);
  Menu().NextKillFlash();
  Menu().NextKillFlash();
  EXPECT_EQ(Store().GetInt("FlashReduction"), 0);  // round again to full
  EXPECT_EQ(Menu().killFlashText->text, "Kill flash: full");

  Menu().ToggleInputMode();
  EXPECT_FALSE(SavesManager::InputForPC);
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(Store().GetInt("InputForPC", -1), 0);
  EXPECT_TRUE(engine::Input::mouseAsTouch());  // on-screen sticks take the mouse as a finger
  EXPECT_EQ(Menu().inputModeText->text, "Controls: touch sticks");
  Menu().ToggleInputMode();
  EXPECT_TRUE(SavesManager::InputForPC);
  EXPECT_FALSE(engine::Input::mouseAsTouch());

  Menu().NextWindowSize();
  EXPECT_EQ(Menu().windowSizeText->text, "Window 1600 x 900");
  Menu().TogglePauseUnfocused();
  EXPECT_EQ(Menu().pauseUnfocusedText->text, "Pause in background: on");

  // Opened again, the panel shows what is stored.
  Object("OptionsPanel").SetActive(false);
  // Changed behind the closed panel's back, so the slider's 60 can only come from reading the
  // store on opening.
  Store().SetInt("ShakeIntensity", 60);
  Object("OptionsPanel").SetActive(true);
  EXPECT_FLOAT_EQ(Get<engine::Slider>("ShakeSlider").value, 60);
  EXPECT_EQ(Store().GetInt("ShakeIntensity"), 60);  // showing it stored nothing new
}

// Both answers to the question are tried in turn. Keep must leave the money alone, and only Delete
// may empty the store.
TEST_F(OptionsMenuTest, ResettingAsksFirstThenDeletesEverythingAndStartsTheMenuAgain) {
  Store().SetInt("Money", 900);
  Store().SetInt("ShakeIntensity", 20);
  Get<engine::Button>("Reset").Click();
  ASSERT_TRUE(Object("ResetConfirm").activeSelf());
  Get<engine::Button>("Keep").Click();
  EXPECT_FALSE(Object("ResetConfirm").activeSelf());
  EXPECT_EQ(Store().GetInt("Money"), 900);

  Get<engine::Button>("Reset").Click();
  Get<engine::Button>("Delete").Click();
  EXPECT_FALSE(Store().HasKey("Money"));
  EXPECT_FALSE(Store().HasKey("ShakeIntensity"));
  // No frame runs after the click, so the load is only asked for at this point and the old scene
  // is still active.
  EXPECT_TRUE(engine::SceneManager::hasPendingLoad());
}

}  // namespace
