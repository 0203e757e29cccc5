#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiService.h"
#include "tests/engine/ui/ClickCounter.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::ClickCounter;
using engine::testing::UiFixture;

namespace {

// A button of 200×100 pixels at the screen centre that adds `points` to the counter.
std::string ButtonAt(const std::string& id, int points, const std::string& extra = "") {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
      { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" },
      { "type": "Button", "onClick": [ { "target": "#counter", "call": "TestClickCounter.Add", "args": [)" +
         std::to_string(points) + "] } ] } ]" + extra + " }";
}

// Under (1 point) and, drawn over it inside a group, Over (10 points); a
// plain panel (inactive until a case needs it) over both; and another
// canvas, listed first but sorted above, whose button (100 points) is off
// until a case turns it on.
std::string OtherObjects() {
  std::string counter = R"({ "id": "counter", "name": "Counter", "components": [ { "type": "TestClickCounter" } ] })";
  std::string top = R"({ "id": "topCanvas", "name": "TopCanvas",
      "components": [ { "type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5 } ],
      "children": [ )" +
                    ButtonAt("top", 100, R"(, "active": false)") + "] }";
  return counter + ", " + top;
}
std::string Children() {
  return ButtonAt("under", 1) + R"(,
      { "id": "group", "name": "Group",
        "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                        { "type": "CanvasGroup" } ],
        "children": [ )" +
         ButtonAt("over", 10) + R"( ] },
      { "id": "panel", "name": "Panel", "active": false,
        "components": [ { "type": "RectTransform", "sizeDelta": [400, 400] }, { "type": "Image" } ] })";
}

class PointerRoutingTest : public UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    ClickCounter::Register();
  }
  Scene& LoadButtons() { return LoadCanvas(Children(), OtherObjects()); }
  GameObject& Obj(const char* id) { return *SceneManager::activeScene()->FindById(id); }
  int Total() { return Obj("counter").GetComponent<ClickCounter>()->total; }
};

TEST_F(PointerRoutingTest, ATapReachesTheTopmostInteractableElement) {
  struct Case {
    const char* what;
    std::function<void(PointerRoutingTest&)> arrange;
    int points;
  };
  const Case cases[] = {
      {"the later sibling is on top", [](auto&) {}, 10},
      {"through a group that is not interactable",
       [](auto& t) { t.Obj("group").template GetComponent<CanvasGroup>()->interactable = false; }, 1},
      {"through a group that does not block raycasts",
       [](auto& t) { t.Obj("group").template GetComponent<CanvasGroup>()->blocksRaycasts = false; }, 1},
      {"an invisible group still takes pointers",
       [](auto& t) { t.Obj("group").template GetComponent<CanvasGroup>()->alpha = 0; }, 10},
      {"through a disabled button",
       [](auto& t) { t.Obj("over").template GetComponent<Button>()->interactable = false; }, 1},
      {"through an inactive object", [](auto& t) { t.Obj("over").SetActive(false); }, 1},
      {"through a switched-off graphic and button",
       [](auto& t) {
         t.Obj("over").template GetComponent<Image>()->SetEnabled(false);
         t.Obj("over").template GetComponent<Button>()->SetEnabled(false);
       },
       1},
      {"a plain panel on top stops the pointer", [](auto& t) { t.Obj("panel").SetActive(true); }, 0},
      {"a canvas of higher sorting order is on top, whatever the file order",
       [](auto& t) { t.Obj("top").SetActive(true); }, 100},
      {"a lower sorting order puts that canvas below",
       [](auto& t) {
         t.Obj("top").SetActive(true);
         t.Obj("topCanvas").template GetComponent<Canvas>()->sortingOrder = -1;
       },
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadButtons();
    c.arrange(*this);
    RunFrames(1);
    Tap({640, 360});
    EXPECT_EQ(Total(), c.points);
  }
}

// The groups above a button are kept between frames: changes made after
// it was last drawn and tapped still count, whether they touch a group's
// settings or add a group.
TEST_F(PointerRoutingTest, GroupChangesBetweenTapsCount) {
  LoadButtons();
  RunFrames(1);
  Tap({640, 360});
  EXPECT_EQ(Total(), 10);
  CanvasGroup& outer = *Obj("group").GetComponent<CanvasGroup>();
  outer.interactable = false;
  RunFrames(1);
  EXPECT_FALSE(Obj("over").GetComponent<Button>()->IsInteractableInGroups());
  outer.interactable = true;
  auto& own = Obj("over").AddComponent<CanvasGroup>();
  own.interactable = false;
  RunFrames(1);
  EXPECT_FALSE(Obj("over").GetComponent<Button>()->IsInteractableInGroups());
  // Its own group, told to ignore the outer one, alone decides.
  own.interactable = true;
  outer.interactable = false;
  own.ignoreParentGroups = true;
  RunFrames(1);
  Tap({640, 360});
  EXPECT_EQ(Total(), 20);
  own.SetEnabled(false);
  RunFrames(1);
  EXPECT_FALSE(Obj("over").GetComponent<Button>()->IsInteractableInGroups());
}

TEST_F(PointerRoutingTest, OnlyAPressAndReleaseOnTheSameButtonClicks) {
  LoadButtons();
  Tap({100, 100});  // over nothing
  EXPECT_EQ(Total(), 0);
  // Pressed on Over, released away from it: no click.
  Touch(0, TouchPhase::Began, {640, 360});
  Touch(0, TouchPhase::Moved, {1000, 100});
  Touch(0, TouchPhase::Ended, {1000, 100});
  EXPECT_EQ(Total(), 0);
  // Pressed away, released on it: no click either (the press went nowhere).
  Touch(0, TouchPhase::Began, {1000, 100});
  Touch(0, TouchPhase::Moved, {640, 360});
  Touch(0, TouchPhase::Ended, {640, 360});
  EXPECT_EQ(Total(), 0);
  // Sliding off and back on before the release still clicks.
  Touch(0, TouchPhase::Began, {640, 360});
  Touch(0, TouchPhase::Moved, {1000, 100});
  Touch(0, TouchPhase::Moved, {650, 370});
  Touch(0, TouchPhase::Ended, {650, 370});
  EXPECT_EQ(Total(), 10);
}

TEST_F(PointerRoutingTest, TheMouseIsOnePointerInEitherInputMode) {
  for (bool touchMode : {false, true}) {
    SCOPED_TRACE(touchMode ? "touch mode: the mouse is finger 0" : "PC mode: the mouse is its own pointer");
    Input::SetMouseAsTouch(touchMode);
    LoadButtons();
    Input::InjectMouseMove({640, 360});
    Input::InjectMouseButton(0, true);
    RunFrames(1);
    EXPECT_EQ(Obj("over").GetComponent<Button>()->isPressed(), true);
    Input::InjectMouseButton(0, false);
    RunFrames(2);
    EXPECT_EQ(Total(), 10);
  }
}

TEST_F(PointerRoutingTest, AHandlerThatThrowsIsReportedAndRoutingGoesOn) {
  LoadButtons();
  ASSERT_TRUE(Obj("over").GetComponent<Button>()->onClick.Add(Obj("counter"), "TestClickCounter.Fail"));
  Tap({640, 360});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("'over'"), std::string::npos) << reported[0];
  EXPECT_NE(reported[0].find("counter failed"), std::string::npos) << reported[0];
  EXPECT_EQ(Total(), 10);  // the calls before the failing one ran
  Obj("over").SetActive(false);
  Tap({640, 360});
  EXPECT_EQ(Total(), 11);
}

}  // namespace
