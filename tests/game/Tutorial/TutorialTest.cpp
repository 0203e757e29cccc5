// The tutorial's steps: what presses of the sticks, interactions and aim-mode
// changes do before, during and after each step, the handlers staying
// attached once, and the PC stand-ins for the sticks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/Player/Interactor.h"
#include "game/Player/WeaponManager.h"
#include "game/Tutorial/TutorialContoller.h"
#include "game/UI/InGameCanvas.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/joysticks/FloatingJoystick.h"
#include "tests/game/GameWorld.h"
#include "tests/game/Sticks.h"

using namespace game;
using engine::Input;
using game::testing::GameWorld;
using game::testing::Sticks;

namespace {

// Something to interact with that stays where it is, so F can be pressed
// at it again and again.
class Lever : public InteractiveObject {
 public:
  void Interact() override {}
};

// The controller with its four hints (blinking sprites), its text on a
// canvas of its own, the canvas's sticks, and a lever within the player's reach.
const char* const kTutorial = R"(
  { "name": "Lever", "layer": "Weapon", "position": [0.5, 0],
    "components": [ { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true }, { "type": "Lever" } ] },
  { "id": "walkHint", "name": "WalkHint", "components": [
      { "type": "SpriteRenderer", "sprite": "@sprites/props/objectiveArrow.png" },
      { "type": "Animator", "animations": "@animations/hints.json", "state": "ArrowBlink" } ] },
  { "id": "lookHint", "name": "LookHint", "components": [
      { "type": "SpriteRenderer", "sprite": "@sprites/ui/crosshair_ready.png" },
      { "type": "Animator", "animations": "@animations/hints.json", "state": "CrosshairBlink" } ] },
  { "id": "pickupHint", "name": "PickupHint", "components": [
      { "type": "SpriteRenderer", "sprite": "@sprites/props/objectiveArrow.png" },
      { "type": "Animator", "animations": "@animations/hints.json", "state": "ArrowBlink" } ] },
  { "id": "switchHint", "name": "SwitchHint", "components": [
      { "type": "SpriteRenderer", "sprite": "@sprites/ui/toggle_on.png" },
      { "type": "Animator", "animations": "@animations/hints.json", "state": "ToggleFlip" } ] },
  { "name": "TutorialCanvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
    "children": [ { "id": "text", "name": "TutorialText", "components": [
      { "type": "RectTransform", "sizeDelta": [1400, 100] }, { "type": "Text", "text": "" } ] } ] },
  { "name": "Tutorial", "components": [
      { "type": "TutorialContoller", "walkAnimator": "#walkHint", "lookAnimator": "#lookHint",
        "pickupAnimator": "#pickupHint", "switchAnimator": "#switchHint", "tutorialText": "#text",
        "walkText": "walk", "attackText": "attack", "switchText": "switch",
        "walkTextPC": "{walk}: walk", "attackTextPC": "Move {aim} to aim   {take}: take",
        "switchTextPC": "{switchAim}: switch aim mode",
        "walkJoystick": "#canvas/Controls/JoystickWalk", "lookJoystick": "#canvas/Controls/JoystickLook" } ] })";

class TutorialTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    static bool registered = [] {
      engine::TypeRegistry::Register<Lever>("Lever");
      return true;
    }();
    (void)registered;
  }

  TutorialContoller& Load() {
    LoadLevel(kTutorial);
    Steps(2);
    return Get<TutorialContoller>("Tutorial");
  }
  static std::string Text() { return Get<engine::Text>("TutorialText").text; }
  static bool HintOn(const std::string& name) {
    auto& animator = Get<engine::Animator>(name);
    auto& picture = Get<engine::SpriteRenderer>(name);
    EXPECT_EQ(animator.enabled(), picture.enabled()) << name << ": a hint shows exactly while it plays";
    return animator.enabled();
  }
  static void Press(engine::Key key) {
    Input::InjectKey(key, true);
    Steps(1);
    Input::InjectKey(key, false);
    Steps(1);
  }

  // One letter per action: W a press of the walk stick, L of the look
  // stick, I an interaction (F at the lever), C an aim-mode change (what the
  // toggle calls), 1 2 3 the three step operations, D the controller
  // disabled and enabled again; on PC: A a walk input (the axis), M a move
  // of the mouse, Q the aim-mode key.
  void Play(TutorialContoller& tutorial, const std::string& actions) {
    for (char a : actions) {
      Sticks sticks;
      switch (a) {
        case 'W': sticks.Hold({0.5f, 0}, {0, 0}); sticks.ReleaseWalk(); break;
        case 'L': sticks.Look({0.5f, 0}); sticks.ReleaseLook(); break;
        case 'I': Press(engine::Key::F); break;
        case 'C': Get<InGameCanvas>("InGameCanvas").SwitchInputMode(); break;
        case '1': tutorial.StartWalkAnimation(); break;
        case '2': tutorial.StartAttackTutorial(); break;
        case '3': tutorial.StartSwitchTutorial(); break;
        case 'D': tutorial.SetEnabled(false); tutorial.SetEnabled(true); break;
        case 'A':
          Input::InjectAxis("Horizontal", 1);
          Steps(2);
          Input::ReleaseAxis("Horizontal");
          break;
        case 'M':
          mouse_.x += 40;
          Input::InjectMouseMove(mouse_);
          break;
        case 'Q': Press(engine::Key::Q); break;
        default: FAIL() << "no action " << a;
      }
      Steps(1);
    }
  }

 private:
  engine::Vec2 mouse_{700, 300};
};

TEST_F(TutorialTest, StepsEndOnTheirActionOnly) {
  struct Case {
    const char* what;
    const char* actions;
    bool startMode;  // the aim mode before the actions
    int counter;
    bool walk, attack, controlsSwitch, controlsSwitchDone;
    bool mode;  // the aim mode after them
    const char* text;
    const char* hintsOn;  // W L P S: walk, look, pick-up and switch hints shown
  };
  const Case cases[] = {
      {"presses and interactions before any step change nothing", "WLIWL", true, 0, false, false, false, false, true,
       "", ""},
      {"an aim change before the switch step leaves hold-to-fire", "C", false, 0, false, false, false, false, false,
       "", ""},
      {"... whichever way it turned", "C", true, 0, false, false, false, false, false, "", ""},
      {"the walk step shows its text and hint", "1", true, 0, true, false, false, false, true, "walk", "W"},
      {"one walk press ends it and sets hold-to-fire", "1W", true, 0, false, false, false, false, false, "", ""},
      {"a look press does not end the walk step", "1L", true, 0, true, false, false, false, true, "walk", "W"},
      {"three looks and no interaction: the attack step runs on at 1", "2LLL", true, 1, false, true, false, false,
       true, "attack", "P"},
      {"... one interaction then ends it", "2LLLI", true, 2, false, false, false, false, true, "", ""},
      {"interaction first, look second ends it too", "2IIL", true, 2, false, false, false, false, true, "", ""},
      {"at 2 a later look empties the switch step's text", "2LI3L", true, 2, false, false, true, false, true, "", "S"},
      {"at 2 a later interaction empties the walk step's text", "2LI1I", true, 2, true, false, false, false, true, "",
       "W"},
      {"the switch step shows its text and hint", "3", true, 0, false, false, true, false, true, "switch", "S"},
      {"one aim change ends the switch step", "3C", true, 0, false, false, true, true, false, "", ""},
      {"after it, changes stay", "3CC", true, 0, false, false, true, true, true, "", ""},
      {"disabled and enabled again, the handlers run once per event", "DD2LDI", true, 2, false, false, false, false,
       true, "", ""},
      {"... and an aim change before its step still does not last", "DDC", true, 0, false, false, false, false, false,
       "", ""},
  };
  for (const Case& c : cases) {
    TutorialContoller& tutorial = Load();
    WeaponManager::controllerMode = c.startMode;
    Play(tutorial, c.actions);
    EXPECT_EQ(tutorial.attackTutorialCounter, c.counter) << c.what;
    EXPECT_EQ(tutorial.walk, c.walk) << c.what;
    EXPECT_EQ(tutorial.attack, c.attack) << c.what;
    EXPECT_EQ(tutorial.controlsSwitch, c.controlsSwitch) << c.what;
    EXPECT_EQ(tutorial.controlsSwitchDone, c.controlsSwitchDone) << c.what;
    EXPECT_EQ(WeaponManager::controllerMode, c.mode) << c.what;
    EXPECT_EQ(Text(), c.text) << c.what;
    const std::string on = c.hintsOn;
    EXPECT_EQ(HintOn("WalkHint"), on.find('W') != std::string::npos) << c.what;
    EXPECT_EQ(HintOn("LookHint"), on.find('L') != std::string::npos) << c.what;
    EXPECT_EQ(HintOn("PickupHint"), on.find('P') != std::string::npos) << c.what;
    EXPECT_EQ(HintOn("SwitchHint"), on.find('S') != std::string::npos) << c.what;
    EXPECT_EQ(Get<FloatingJoystick>("JoystickWalk").onDown.handlerCount(), 1u) << c.what;
    EXPECT_EQ(Get<FloatingJoystick>("JoystickLook").onDown.handlerCount(), 1u) << c.what;
    EXPECT_EQ(Interactor::OnInteract.handlerCount(), 1u) << c.what;
    EXPECT_EQ(WeaponManager::OnControlsChange.handlerCount(), 1u) << c.what;
  }
}

// On PC the sticks are gone: the first walk input ends the walk step, the
// first mouse aim in the attack step is its look part, and the texts name
// the keys.
TEST_F(TutorialTest, OnPcKeysAndTheMouseStandInForTheSticks) {
  struct Case {
    const char* what;
    const char* actions;
    int counter;
    bool walk, attack, controlsSwitchDone;
    const char* text;
  };
  const Case cases[] = {
      {"walking and aiming before any step change nothing", "AM", 0, false, false, false, ""},
      {"the walk step names the keys", "1", 0, true, false, false, "WASD or arrows: walk"},
      {"a mouse move does not end the walk step", "1M", 0, true, false, false, "WASD or arrows: walk"},
      {"the first walk input ends it", "1A", 0, false, false, false, ""},
      {"the attack step names the mouse and the key", "2", 0, false, true, false, "Move the mouse to aim   F: take"},
      {"the first mouse aim is its look part", "2M", 1, false, true, false, "Move the mouse to aim   F: take"},
      {"F then ends it", "2MMI", 2, false, false, false, ""},
      {"later mouse moves leave the switch step's text", "2MI3MM", 2, false, false, false, "Q: switch aim mode"},
      {"Q ends the switch step", "3Q", 0, false, false, true, ""},
  };
  for (const Case& c : cases) {
    SavesManager::InputForPC = true;
    TutorialContoller& tutorial = Load();
    Play(tutorial, c.actions);
    EXPECT_EQ(tutorial.attackTutorialCounter, c.counter) << c.what;
    EXPECT_EQ(tutorial.walk, c.walk) << c.what;
    EXPECT_EQ(tutorial.attack, c.attack) << c.what;
    EXPECT_EQ(tutorial.controlsSwitchDone, c.controlsSwitchDone) << c.what;
    EXPECT_EQ(Text(), c.text) << c.what;
  }
}

}  // namespace
