#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/ClickCounter.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::ClickCounter;
using engine::testing::UiFixture;

namespace {

const char* const kCounter =
    R"({ "id": "counter", "name": "Counter", "components": [ { "type": "TestClickCounter" } ] })";

class ControlsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ClickCounter::Register();
  }
  GameObject& Obj(const char* id) { return *SceneManager::activeScene()->FindById(id); }
  ClickCounter& Counter() { return *Obj("counter").GetComponent<ClickCounter>(); }
};

TEST_F(ControlsTest, ButtonClickCallsTheWiredOperationAndTintsWhilePressed) {
  LoadCanvas(R"({ "id": "button", "name": "Button", "components": [
      { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image", "color": [0.2, 0.4, 0.6, 1] },
      { "type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1], "disabledColor": [1, 1, 1, 0.25],
        "pressedSprite": "@sprites/ui/button_pressed.png",
        "onClick": [ { "target": "#counter", "call": "TestClickCounter.Add", "args": [7] } ] } ] })",
             kCounter);
  auto& button = *Obj("button").GetComponent<Button>();
  auto& image = *Obj("button").GetComponent<Image>();
  int codeClicks = 0;
  struct Listener : Object {
    int* n;
    void On() { ++*n; }
  } listener;
  listener.n = &codeClicks;
  button.clicked.Attach(&listener, &Listener::On);

  Touch(0, TouchPhase::Began, {640, 360});
  EXPECT_EQ(image.stateTint(), (Rgba{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(image.color, (Rgba{0.2f, 0.4f, 0.6f, 1}));  // the own colour stays for tweens to use
  EXPECT_EQ(image.stateSprite().path(), "sprites/ui/button_pressed.png");
  Touch(0, TouchPhase::Ended, {640, 360});
  EXPECT_EQ(image.stateTint(), Rgba::White());
  EXPECT_FALSE(image.stateSprite());
  EXPECT_EQ(Counter().total, 7);
  EXPECT_EQ(codeClicks, 1);

  // Not interactable: shown with the disabled tint, and neither taps nor Click() fire it.
  button.interactable = false;
  RunFrames(1);
  EXPECT_EQ(image.stateTint(), (Rgba{1, 1, 1, 0.25f}));
  EXPECT_NEAR(image.EffectiveAlpha(), 0.25f, 1e-6f);
  Tap({640, 360});
  button.Click();
  EXPECT_EQ(Counter().total, 7);
  EXPECT_EQ(codeClicks, 1);
}

TEST_F(ControlsTest, TheTintGoesToATargetGraphicChosenWhileRunning) {
  LoadCanvas(R"({ "id": "button", "name": "Button", "components": [
      { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" },
      { "type": "Button", "disabledColor": [1, 1, 1, 0.25] } ] },
      { "id": "badge", "name": "Badge", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] })");
  auto& button = *Obj("button").GetComponent<Button>();
  auto& own = *Obj("button").GetComponent<Image>();
  auto& badge = *Obj("badge").GetComponent<Image>();
  button.interactable = false;
  RunFrames(1);
  EXPECT_EQ(own.stateTint(), (Rgba{1, 1, 1, 0.25f}));
  button.targetGraphic = &badge;
  RunFrames(1);
  EXPECT_EQ(badge.stateTint(), (Rgba{1, 1, 1, 0.25f}));
}

// A slider 400 pixels wide at the screen centre (x 440..840): a handle
// area and a fill area stretched over it, a handle 20 wide, from −80 to 20.
std::string SliderObject(const std::string& extra) {
  return R"({ "id": "slider", "name": "Slider",
      "components": [ { "type": "RectTransform", "sizeDelta": [400, 40] }, { "type": "Image" },
                      { "type": "Slider", "minValue": -80, "maxValue": 20, "value": 0, "fillRect": "#fill", "handleRect": "#handle",
                        "onValueChanged": [ { "target": "#counter", "call": "TestClickCounter.Ping" } ] )" +
         extra + R"( } ],
      "children": [
        { "id": "fillArea", "name": "FillArea",
          "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
          "children": [ { "id": "fill", "name": "Fill", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0] }, { "type": "Image" } ] } ] },
        { "id": "handleArea", "name": "HandleArea",
          "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
          "children": [ { "id": "handle", "name": "Handle", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [20, 0] }, { "type": "Image" } ] } ] } ] })";
}

TEST_F(ControlsTest, SliderFollowsADragAndNotifiesEachChangeOnce) {
  LoadCanvas(SliderObject(""), kCounter);
  auto& slider = *Obj("slider").GetComponent<Slider>();
  std::vector<float> heard;
  slider.valueChanged.Attach([&](float v) { heard.push_back(v); });
  RunFrames(1);
  // The handle stands at the value's place: 80 % along.
  EXPECT_NEAR(Obj("handle").GetComponent<RectTransform>()->ScreenCenter().x, 440 + 0.8f * 400, 1e-3f);

  Touch(0, TouchPhase::Began, {540, 360});  // on the track at 25 %: the value jumps there
  EXPECT_NEAR(slider.value, -55, 1e-4f);
  Touch(0, TouchPhase::Moved, {740, 300});  // 75 %, a little above the slider
  EXPECT_NEAR(slider.value, -5, 1e-4f);
  Touch(0, TouchPhase::Moved, {741, 300});   // one pixel more: a small change, heard too
  Touch(0, TouchPhase::Moved, {1000, 360});  // past the end
  EXPECT_NEAR(slider.value, 20, 1e-4f);
  Touch(0, TouchPhase::Moved, {1100, 360});  // still at the end: no new change
  Touch(0, TouchPhase::Ended, {1100, 360});
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_NEAR(heard[0], -55, 1e-4f);
  EXPECT_NEAR(heard[1], -5, 1e-4f);
  EXPECT_NEAR(heard[3], 20, 1e-4f);
  EXPECT_EQ(Counter().calls, 4);
  // The fill reaches the value, the handle stands on it.
  EXPECT_NEAR(Obj("fill").GetComponent<RectTransform>()->anchorMax.x, 1, 1e-6f);
  EXPECT_NEAR(Obj("handle").GetComponent<RectTransform>()->ScreenCenter().x, 840, 1e-3f);

  // Grabbing the handle off its centre does not make the value jump; the drag moves it by the distance dragged.
  Touch(0, TouchPhase::Began, {835, 360});
  EXPECT_NEAR(slider.value, 20, 1e-4f);
  Touch(0, TouchPhase::Moved, {755, 360});  // 80 pixels = 20 % = 20 units to the left
  EXPECT_NEAR(slider.value, 0, 1e-4f);
  Touch(0, TouchPhase::Ended, {755, 360});
}

TEST_F(ControlsTest, SliderValueWrittenInCodeIsClampedRoundedAndNotified) {
  LoadCanvas(SliderObject(R"(, "wholeNumbers": true)"), kCounter);
  auto& slider = *Obj("slider").GetComponent<Slider>();
  std::vector<float> heard;
  slider.valueChanged.Attach([&](float v) { heard.push_back(v); });

  slider.SetValue(-12.4f);  // rounded, notified at once
  EXPECT_EQ(slider.value, -12);
  slider.SetValue(-12.2f);  // the same whole number: no change
  slider.SetValueWithoutNotify(5);
  slider.value = 300;  // as a tween or a scenario writes it: clamped and heard at the next frame
  RunFrames(1);
  EXPECT_EQ(slider.value, 20);
  slider.value = 20;
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<float>{-12, 20}));
  EXPECT_EQ(Counter().calls, 2);

  Tap({440 + 0.33f * 400, 360});  // 33 % of 100 from −80 is −47, a whole number
  EXPECT_EQ(slider.value, -47);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsMark) {
  LoadCanvas(R"({ "id": "toggle", "name": "Toggle",
      "components": [ { "type": "RectTransform", "sizeDelta": [60, 60] }, { "type": "Image" },
                      { "type": "Toggle", "isOn": true, "graphic": "#mark",
                        "onValueChanged": [ { "target": "#counter", "call": "TestClickCounter.Ping" } ] } ],
      "children": [ { "id": "mark", "name": "Mark", "components": [ { "type": "RectTransform" }, { "type": "Image", "raycastTarget": false } ] } ] })",
             kCounter);
  auto& toggle = *Obj("toggle").GetComponent<Toggle>();
  std::vector<bool> heard;
  toggle.valueChanged.Attach([&](bool on) { heard.push_back(on); });
  RunFrames(1);
  EXPECT_TRUE(Obj("mark").GetComponent<Image>()->enabled());
  Tap({640, 360});
  EXPECT_FALSE(toggle.isOn);
  EXPECT_FALSE(Obj("mark").GetComponent<Image>()->enabled());
  toggle.isOn = true;  // written directly: heard at the next frame
  RunFrames(1);
  EXPECT_TRUE(Obj("mark").GetComponent<Image>()->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(Counter().calls, 2);
}

}  // namespace
