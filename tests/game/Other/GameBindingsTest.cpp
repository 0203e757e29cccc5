// The game's bindings: its defaults, the store's "Bind.<action>" values
// round trip, a damaged value falls back to the default and says which key,
// and a clash takes the binding from the other action of the same context.
#include "game/Other/GameBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Bindings.h"
#include "tests/game/GameWorld.h"

using engine::Bindings;
using game::GameBindings;

namespace {

using GameBindingsTest = game::testing::GameWorld;

std::string Bound(const std::string& action) { return Bindings::Format(Bindings::Of(action)); }

TEST_F(GameBindingsTest, EveryActionHasItsDefaultsAndTheHintNamesThem) {
  struct {
    const char* action;
    const char* bindings;
    const char* described;
  } cases[] = {
      {"WalkUp", "W,Up,PadLeftY+", "W"},
      {"Fire", "MouseLeft,PadRightTrigger", "Mouse left"},
      {"Take", "F,GamepadA", "F"},
      {"AimMode", "Q,GamepadY", "Q"},
      {"Bullets", "B", "B"},
      {"NextBullet", "GamepadRightShoulder", "Pad right shoulder"},
      {"Bullet1", "1", "1"},
      {"Bullet4", "4", "4"},
      {"AimLeft", "PadRightX-", "Right stick left"},
      {"Pause", "Escape,GamepadStart", "Esc"},
      {"Restart", "R,GamepadA", "R"},
      {"AdvanceDialogue", "Space,GamepadA", "Space"},
      {"FrameRate", "F3", "F3"},
      {"Screenshot", "F12", "F12"},
      {"MenuConfirm", "Enter,Space,GamepadA", "Enter"},
      {"MenuBack", "Escape,GamepadB", "Esc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(Bound(c.action), c.bindings);
    EXPECT_EQ(Bindings::Describe(c.action), c.described);
  }
}

TEST_F(GameBindingsTest, StoredBindingsRoundTripAndADamagedOneFallsBackNamingItsKey) {
  Bindings::Set(GameBindings::kFire, {engine::Binding::OfKey(engine::Key::K), engine::Binding::OfPadAxis(4, 1)});
  GameBindings::Store(GameBindings::kFire);
  EXPECT_EQ(Store().GetString("Bind.Fire"), "K,PadLeftTrigger");
  Store().SetString("Bind.Take", "E,Jump");
  Store().SetString("Bind.Pause", "");  // stored as none: no key pauses
  Bindings::ResetToDefaults();

  std::vector<std::string> messages = GameBindings::LoadStored();
  EXPECT_EQ(Bound("Fire"), "K,PadLeftTrigger");
  EXPECT_EQ(Bound("Pause"), "");
  EXPECT_EQ(Bound("Take"), "F,GamepadA");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Bind.Take"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("'Jump'"), std::string::npos) << messages[0];

  GameBindings::ResetAll();
  EXPECT_FALSE(Store().HasKey("Bind.Fire"));
  EXPECT_EQ(Bound("Fire"), "MouseLeft,PadRightTrigger");
  EXPECT_TRUE(GameBindings::LoadStored().empty());
}

TEST_F(GameBindingsTest, AClashTakesTheBindingFromTheOtherActionOfTheSameContext) {
  struct {
    const char* action;
    const char* pressed;
    const char* bindings;  // of the action after
    std::vector<std::string> lost;
  } cases[] = {
      {"Fire", "K", "K,PadRightTrigger", {}},               // keyboard and mouse replaced, pad kept
      {"Fire", "GamepadX", "GamepadX,MouseLeft", {}},       // the pad's replaced
      {"Fire", "Q", "Q,PadRightTrigger", {"AimMode"}},      // the same context
      {"Fire", "Space", "Space,PadRightTrigger", {}},       // the dialogue's is another
      {"Fire", "Enter", "Enter,PadRightTrigger", {}},       // so are the menus'
      {"Fire", "F3", "F3,PadRightTrigger", {"FrameRate"}},  // everywhere clashes with all
      {"Screenshot", "GamepadA", "GamepadA,F12", {"MenuConfirm", "Take", "Restart", "AdvanceDialogue"}},
      {"WalkUp", "Up", "Up,PadLeftY+", {}},  // its own binding again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " <- " + c.pressed);
    Bindings::ResetToDefaults();
    std::vector<std::string> lost = Bindings::Assign(c.action, *engine::BindingFromName(c.pressed));
    std::sort(lost.begin(), lost.end());
    std::vector<std::string> expected = c.lost;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lost, expected);
    EXPECT_EQ(Bound(c.action), c.bindings);
    for (const std::string& other : c.lost) {
      const auto& left = Bindings::Of(other);
      EXPECT_EQ(std::count(left.begin(), left.end(), *engine::BindingFromName(c.pressed)), 0) << other;
    }
  }
}

}  // namespace
