// Bindings: names and labels of bindings, reading actions through them
// (keys over sticks, a stick's press at half way), the capture muting every
// action, and the stored form. The game's table and its clashes are tested
// with the game.
#include "engine/input/Bindings.h"

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/input/Input.h"

namespace engine::testing {
namespace {

using BindingsTest = EngineFixture;

// Queues a raw axis event. Nothing changes until the next Input::BeginFrame, so the tests below
// step a frame before they read an axis or a binding.
void PadAxis(int axis, float value) {
  InputEvent e;
  e.type = InputEvent::Type::GamepadAxis;
  e.id = axis;
  e.value = value;
  Input::Queue(e);
}

TEST(BindingNames, EveryKindReadsBackFromItsNameAndHasALabel) {
  struct {
    const char* name;
    Binding binding;
    const char* label;
  } cases[] = {
      {"F", Binding::OfKey(Key::F), "F"},
      {"Escape", Binding::OfKey(Key::Escape), "Esc"},
      {"GamepadA", Binding::OfKey(Key::GamepadA), "Pad A"},
      {"GamepadBack", Binding::OfKey(Key::GamepadBack), "Pad Back"},
      {"MouseLeft", Binding::OfMouse(0), "Mouse left"},
      {"MouseMiddle", Binding::OfMouse(2), "Mouse middle"},
      {"PadLeftX-", Binding::OfPadAxis(0, -1), "Left stick left"},
      {"PadRightY+", Binding::OfPadAxis(3, 1), "Right stick up"},
      {"PadRightTrigger", Binding::OfPadAxis(5, 1), "Right trigger"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BindingName(c.binding), c.name);
    // An ASSERT, not an EXPECT, because the next line dereferences the result and must not run on
    // an empty one.
    ASSERT_TRUE(BindingFromName(c.name));
    EXPECT_EQ(*BindingFromName(c.name), c.binding);
    EXPECT_EQ(BindingLabel(c.binding), c.label);
  }
  // Names are matched by case, so "f" fails where "F" passes, and a trigger has no negative side
  // to bind.
  for (const char* bad : {"", "None", "Mouse4", "PadRightTrigger-", "f"}) EXPECT_FALSE(BindingFromName(bad)) << bad;
}

TEST(BindingNames, StoredTextParsesOrNamesItsBadPart) {
  std::string error;
  auto parsed = Bindings::Parse("F,GamepadA,F", error);
  ASSERT_TRUE(parsed);
  // The second F is dropped and the first keeps its place, so three entries parse to two.
  EXPECT_EQ(*parsed, (std::vector<Binding>{Binding::OfKey(Key::F), Binding::OfKey(Key::GamepadA)}));
  EXPECT_EQ(Bindings::Format(*parsed), "F,GamepadA");
  // Empty text is a valid list of no bindings, while an empty entry beside a comma, as in "F,,G"
  // or "F,", is an error.
  EXPECT_TRUE(Bindings::Parse("", error)->empty());
  for (const char* damaged : {"F,,G", "F;G", "Jump", "F,"}) {
    // Cleared so that the message of the previous text cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(Bindings::Parse(damaged, error)) << damaged;
    EXPECT_NE(error.find("is no key"), std::string::npos) << damaged << ": " << error;
  }
}

TEST_F(BindingsTest, WalkingReadsTheWalkBindingsAndAKeyWinsOverTheStick) {
  PadAxis(0, -0.4f);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
  Input::InjectKey(Key::D, true);
  Input::BeginFrame();
  // The stick still stands at -0.4, yet the result is a full 1 and not the sum 0.6: a held key
  // replaces the stick.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);

  Bindings::Set(Bindings::kWalkRight, {Binding::OfKey(Key::L)});
  // Read without a new frame, so a changed binding counts at once. D is still held but bound to
  // nothing here, which lets the stick's -0.4 through again.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f) << "D no longer walks";
  Input::InjectKey(Key::L, true);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  Input::Reset();
  EXPECT_EQ(Bindings::Of(Bindings::kWalkRight).front(), Binding::OfKey(Key::D)) << "a reset brings the defaults back";
}

TEST_F(BindingsTest, AStickPressesOnceWhenItCrossesHalfWay) {
  int presses = 0, releases = 0;
  // Traced for the positive side: 0.6 presses, 0.9 holds, 0.4 releases, -0.8 belongs to the other
  // direction and changes nothing, 0.7 presses again. That makes two presses and one release, with
  // the binding held at the end.
  for (float v : {0.2f, 0.6f, 0.9f, 0.4f, -0.8f, 0.7f}) {
    PadAxis(0, v);
    Input::BeginFrame();
    presses += Bindings::Pressed(Bindings::kMenuRight);
    releases += Bindings::Released(Binding::OfPadAxis(0, 1));
  }
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 1);
  EXPECT_TRUE(Bindings::Held(Bindings::kMenuRight));
}

TEST_F(BindingsTest, WhileCapturingNoActionIsPressedThroughTheFrameItEnds) {
  Bindings::SetCapturing(true);
  Input::InjectKey(Key::Enter, true);
  Input::BeginFrame();
  EXPECT_FALSE(Bindings::Pressed(Bindings::kMenuConfirm));
  // PressedNow still reports the key while actions are muted; this is how a capture learns what
  // was pressed.
  EXPECT_EQ(Bindings::PressedNow(), Binding::OfKey(Key::Enter));
  Bindings::SetCapturing(false);
  // Still the same input frame, so Enter would otherwise confirm a menu with the very press that
  // was captured.
  EXPECT_FALSE(Bindings::Pressed(Bindings::kMenuConfirm)) << "the capturing key acts nowhere else";
  // Time is stepped along with the input here, so the frame in which the capture ended is over.
  Time::BeginFrame(1.0f / 60);
  // Enter must go up first, since a repeat of a held key counts as no new press.
  Input::InjectKey(Key::Enter, false);
  Input::BeginFrame();
  Input::InjectKey(Key::Enter, true);
  Input::BeginFrame();
  EXPECT_TRUE(Bindings::Pressed(Bindings::kMenuConfirm));
}

// Both keys go down in one frame, F ahead of GamepadA, and PressedNow has to choose the pad's
// button whatever the order of the queue.
TEST_F(BindingsTest, APadPressCapturesAsThePadsButtonThoughItAlsoReadsAsF) {
  Input::InjectKey(Key::F, true);
  Input::InjectKey(Key::GamepadA, true);
  Input::BeginFrame();
  EXPECT_EQ(Bindings::PressedNow(), Binding::OfKey(Key::GamepadA));
}

}  // namespace
}  // namespace engine::testing
