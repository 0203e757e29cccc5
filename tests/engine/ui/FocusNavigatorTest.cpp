#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/ClickCounter.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::ClickCounter;
using engine::testing::UiFixture;

namespace {

const char* const kCounter =
    R"({ "id": "counter", "name": "Counter", "components": [ { "type": "TestClickCounter" } ] })";

// A button at (x, y) from the screen centre that adds `n` to the counter.
std::string ButtonAt(const std::string& id, int x, int y, int n, const std::string& extra = "") {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
      { "type": "RectTransform", "anchoredPosition": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [100, 50] }, { "type": "Image" },
      { "type": "Button", )" +
         extra + R"( "onClick": [ { "target": "#counter", "call": "TestClickCounter.Add", "args": [)" +
         std::to_string(n) + "] } ] } ] }";
}

class FocusNavigatorTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ClickCounter::Register();
  }
  GameObject& Obj(const char* id) { return *SceneManager::activeScene()->FindById(id); }
  ClickCounter& Counter() { return *Obj("counter").GetComponent<ClickCounter>(); }
  FocusNavigator& Navigator(const char* id) { return *Obj(id).GetComponent<FocusNavigator>(); }
  std::string FocusedName(const char* navigator) {
    Selectable* s = Navigator(navigator).focused();
    return s ? s->gameObject().name() : "none";
  }
  static void Press(Key k) {
    Input::InjectKey(k, true);
    RunFrames(1);
    Input::InjectKey(k, false);
    RunFrames(1);
  }
  // A panel of the canvas with a navigator on it and `children`.
  static std::string Panel(const std::string& id, const std::string& navigator, const std::string& children,
                           bool active = true) {
    return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
               { "type": "FocusNavigator" )" +
           navigator + R"( } ], "children": [ )" + children + "] }";
  }
};

// Buttons in a 2×2 grid, the bottom-left one not interactable, one more
// far to the right: moves go to the nearest control within 45° of the
// direction (or else anywhere on that side), skip the disabled one and
// stop at the edges; Enter and Space press, the focused one is tinted.
TEST_F(FocusNavigatorTest, MovesByDirectionSkipsDisabledAndPressesOnConfirm) {
  LoadCanvas(Panel("menu", "",
                   ButtonAt("tl", -100, 100, 1) + "," + ButtonAt("tr", 100, 100, 2) + "," +
                       ButtonAt("bl", -100, -100, 4, R"("interactable": false,)") + "," + ButtonAt("br", 100, -100, 8) +
                       "," + ButtonAt("far", 700, -50, 16)),
             kCounter);
  RunFrames(1);
  EXPECT_EQ(FocusedName("menu"), "tl");  // the top-left control starts with the focus
  struct Step {
    Key key;
    const char* focused;
  };
  const Step steps[] = {
      {Key::Right, "tr"}, {Key::Down, "br"}, {Key::Left, "tl"},  // the disabled 'bl' is skipped
      {Key::Left, "tl"},                                         // nothing further left
      {Key::S, "br"},     {Key::D, "far"},   {Key::W, "tr"},  // nothing within 45° of up: the best of what lies above
      {Key::A, "tl"},
  };
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(FocusedName("menu"), step.focused) << KeyName(step.key);
  }
  auto* tl = Obj("tl").GetComponent<Image>();
  auto* tr = Obj("tr").GetComponent<Image>();
  EXPECT_EQ(tl->stateTint(), Obj("tl").GetComponent<Button>()->highlightedColor);
  EXPECT_EQ(tr->stateTint(), Rgba::White());
  Press(Key::Enter);
  Press(Key::D);
  Press(Key::Space);
  EXPECT_EQ(Counter().total, 1 + 2);
}

// A slider takes left and right as a value change; up and down still move.
TEST_F(FocusNavigatorTest, SlidersStepTheirValueSideways) {
  LoadCanvas(Panel("menu", R"(, "firstSelected": "#slider", "sliderStep": 0.25)",
                   R"({ "id": "slider", "name": "Slider", "components": [
                         { "type": "RectTransform", "sizeDelta": [300, 40] }, { "type": "Image" },
                         { "type": "Slider", "minValue": 0, "maxValue": 100, "value": 50 } ] },)" +
                       ButtonAt("below", 0, -150, 1)),
             kCounter);
  RunFrames(1);
  auto& slider = *Obj("slider").GetComponent<Slider>();
  EXPECT_EQ(FocusedName("menu"), "Slider");
  Press(Key::Right);
  EXPECT_FLOAT_EQ(slider.value, 75);
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);
  EXPECT_FLOAT_EQ(slider.value, 0);
  Press(Key::Down);
  EXPECT_EQ(FocusedName("menu"), "below");
  Press(Key::Right);
  EXPECT_FLOAT_EQ(slider.value, 0);
}

// A panel opened from a menu takes the focus; the key that opened it does
// not press inside it, and its Escape closes only it. A pointer hides the
// focus, and the next key shows it without acting.
TEST_F(FocusNavigatorTest, PanelsOverMenusTakeTheFocusUntilTheyClose) {
  const std::string open = R"(, "onClick": [ { "target": "#panel", "call": "SetActive", "args": [true] } ])";
  LoadCanvas(Panel("menu", R"(, "onBack": [ { "target": "#counter", "call": "TestClickCounter.Add", "args": [100] } ])",
                   R"({ "id": "open", "name": "Open", "components": [
                  { "type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [100, 50] }, { "type": "Image" },
                  { "type": "Button", "onClick": [ { "target": "#panel", "call": "SetActive", "args": [true] } ] } ] },)" +
                       Panel("panel", R"(, "onBack": [ { "target": "#panel", "call": "SetActive", "args": [false] } ])",
                             ButtonAt("inside", 0, 0, 1), false)),
             kCounter);
  RunFrames(1);
  EXPECT_EQ(FocusedName("menu"), "Open");  // the panel's button belongs to the panel
  Press(Key::Enter);
  ASSERT_TRUE(Obj("panel").activeSelf());
  EXPECT_EQ(Counter().total, 0);
  EXPECT_EQ(FocusedName("panel"), "inside");
  EXPECT_FALSE(Obj("open").GetComponent<Button>()->isFocused());
  Press(Key::GamepadB);
  EXPECT_FALSE(Obj("panel").activeSelf());
  EXPECT_EQ(Counter().total, 0);  // the menu's own back did not fire
  EXPECT_TRUE(Obj("open").GetComponent<Button>()->isFocused());
  Press(Key::Escape);
  EXPECT_EQ(Counter().total, 100);

  Input::InjectMouseMove({0, 0});
  Input::InjectMouseButton(0, true);
  RunFrames(1);
  Input::InjectMouseButton(0, false);
  RunFrames(1);
  EXPECT_FALSE(Obj("open").GetComponent<Button>()->isFocused());
  Press(Key::Enter);
  EXPECT_FALSE(Obj("panel").activeSelf());
  EXPECT_TRUE(Obj("open").GetComponent<Button>()->isFocused());
}

}  // namespace
