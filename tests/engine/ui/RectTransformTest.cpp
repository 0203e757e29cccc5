/*
 * Checks how a UI element's anchors, pivot, anchored position and size turn into a place on the
 * screen, and how that place follows later changes. Each test loads a small JSON scene under one
 * canvas, then reads elements back by id from the active scene, either in canvas units through
 * Transform and RectTransform or in screen pixels through the Screen… getters. Local positions
 * have y up from the parent's centre, while screen positions have y down from the top left.
 * Changes that the layout has to pick up are followed by RunFrames before the result is read. The
 * screen size is global state, which the fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/ScenarioHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

class RectTransformTest : public UiFixture {
 protected:
  // A canvas at the default 1920×1080 reference on the 1280×720 screen: 2/3 pixel per unit.
  Scene& LoadReference(const std::string& children) {
    return Load(
        R"({ "scene": "Ui", "objects": [ { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ],
                     "children": [ )" +
        children + "] } ] }");
  }
  // Looks in the active scene on each call, so it finds the new object after a reload; a reference
  // kept from before the reload must not be used. The id has to exist, since the result is
  // dereferenced unchecked.
  GameObject& Obj(const char* id) { return *SceneManager::activeScene()->FindById(id); }
  RectTransform& Rect(const char* id) { return *Obj(id).GetComponent<RectTransform>(); }
};

// Compares to a hundredth of a pixel, because a scale of 2/3 gives sizes such as 66.67 that floats
// hold only roughly.
void ExpectRect(ScreenRect actual, ScreenRect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f);
  EXPECT_NEAR(actual.y, expected.y, 1e-2f);
  EXPECT_NEAR(actual.w, expected.w, 1e-2f);
  EXPECT_NEAR(actual.h, expected.h, 1e-2f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectOnTheScaledScreen) {
  struct Case {
    const char* what;
    const char* rect;  // RectTransform fields
    ScreenRect screen;
  };
  // Expected values are canvas units times 2/3, with y measured down from the top. In the corner
  // case the right edge is 1280 - 30 × 2/3 = 1260 and the width 200, so x is 1060. The third case
  // gives no size and gets 100 × 100 units. When stretched, sizeDelta is added to the span between
  // the anchors: 1920 - 40 = 1880 units, or 1253.3 pixels.
  const Case cases[] = {
      {"centred, default anchors", R"("sizeDelta": [300, 150])", {540, 310, 200, 100}},
      {"top-right corner with a margin",
       R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-30, -30], "sizeDelta": [300, 150])",
       {1060, 20, 200, 100}},
      {"bottom-left, pivot at the corner",
       R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [60, 30])",
       {40, 720 - 20 - 100.0f * 2 / 3, 100.0f * 2 / 3, 100.0f * 2 / 3}},
      {"stretched over the bottom half, 20 units in from each side",
       R"("anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [-40, 0])",
       {40.0f / 3, 360, 1280 - 80.0f / 3, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadReference(std::string(R"({ "id": "e", "name": "E", "components": [ { "type": "RectTransform", )") + c.rect +
                  " } ] }");
    ExpectRect(Rect("e").ScreenBounds(), c.screen);
  }
}

TEST_F(RectTransformTest, ScaleFollowsWidthHeightOrBothBetween) {
  LoadReference("");
  Canvas& canvas = *Obj("canvas").GetComponent<Canvas>();
  struct Case {
    int w, h;
    float match, scale;
  };
  // On 3840×1080 the width is 2 times the reference and the height 1 times. Match 0 takes the
  // first, match 1 the second, and 0.5 gives 2^0.5 × 1^0.5 = 1.414, not the plain average 1.5. At
  // 1280×720 both ratios are 2/3, so match makes no difference.
  const Case cases[] = {
      {1280, 720, 0, 2.0f / 3}, {1280, 720, 1, 2.0f / 3},        {3840, 1080, 0, 2},
      {3840, 1080, 1, 1},       {3840, 1080, 0.5f, 1.41421356f},  // between the two, logarithmically
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    canvas.matchWidthOrHeight = c.match;
    // No frame runs between the writes and this read, so the factor must come from the current
    // screen size and field.
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.w << "×" << c.h << " match " << c.match;
    // The canvas measured in its own units, times the scale, must cover the whole screen width.
    EXPECT_NEAR(canvas.size().x * c.scale, c.w, 1e-2f);
  }
}

TEST_F(RectTransformTest, TheTransformAndTheAnchoredPositionAreOnePlace) {
  LoadReference(R"({ "id": "e", "name": "E", "components": [ { "type": "RectTransform",
      "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 50] } ] })");
  RectTransform& e = Rect("e");
  Transform& t = Obj("e").transform();
  // The anchor is the canvas's bottom-right corner, (960, −540) from its centre.
  EXPECT_EQ(t.localPosition().xy(), Vec2(860, -490));

  // A move of the Transform (what tweens do) is a move of the anchored position.
  t.SetLocalPosition({800, -400, 0});
  // The anchored position is the local position less the anchor: 800 - 960 = -160 and -400 + 540 =
  // 140.
  EXPECT_EQ(e.AnchoredPosition(), Vec2(-160, 140));
  Vec3 before = t.position();
  t.SetPosition(before + Vec3{10, 0, 0});  // world units are screen pixels
  // At 2/3 pixel per unit, 10 pixels are 15 units, so x goes from -160 to -145.
  EXPECT_NEAR(e.AnchoredPosition().x, -160 + 10 * 1.5f, 1e-3f);

  e.SetAnchoredPosition({-100, 50});
  EXPECT_EQ(t.localPosition().xy(), Vec2(860, -490));

  // On a wider screen the element stays at its corner.
  Screen::SetSize(1920, 720);
  RunFrames(1);
  // Width and height now ask for different scales (1 and 2/3), so the factor is read from the
  // canvas and the test does not depend on the default match.
  float scale = Obj("canvas").GetComponent<Canvas>()->scaleFactor();
  EXPECT_NEAR(e.ScreenCenter().x, 1920 - 100 * scale, 1e-2f);
  EXPECT_NEAR(e.ScreenCenter().y, 720 - 50 * scale, 1e-2f);
  EXPECT_EQ(e.AnchoredPosition(), Vec2(-100, 50));
}

// The frame's layout keeps its list of elements; what it does with them
// follows every change: fields written directly, a parent resized, an
// element switched on, moved under another parent or made mid-scene.
TEST_F(RectTransformTest, TheFrameLayoutFollowsElementsThatChangeOrArrive) {
  LoadCanvas(R"(
    { "id": "panel", "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [400, 200] } ],
      "children": [ { "id": "corner", "name": "Corner",
                      "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1] } ] } ] },
    { "id": "late", "name": "Late", "active": false,
      "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [40, 40] } ] })");
  auto local = [&](const char* id) { return Obj(id).transform().localPosition().xy(); };
  // Runs one frame before reading, so each change has exactly one layout pass to take effect.
  auto expectAt = [&](const char* id, Vec2 want, const char* what) {
    RunFrames(1);
    EXPECT_NEAR(local(id).x, want.x, 1e-3f) << what;
    EXPECT_NEAR(local(id).y, want.y, 1e-3f) << what;
  };
  expectAt("corner", {200, 100}, "at the panel's top-right corner");
  Rect("corner").anchoredPosition = {-10, -5};
  expectAt("corner", {190, 95}, "anchored position written as a field");
  Rect("panel").sizeDelta = {600, 300};
  // Half of the new 600 × 300 panel is (300, 150); the anchored (-10, -5) still applies, which
  // gives (290, 145).
  expectAt("corner", {290, 145}, "the parent resized");

  Obj("late").SetActive(true);
  expectAt("late", {-640, -360}, "switched on: at the canvas's bottom-left");
  Rect("late").anchoredPosition = {20, 30};
  expectAt("late", {-620, -330}, "laid out every frame once on");

  // With false the local position stays (290, 145) although the anchor is now the corner of a 40 ×
  // 40 parent, at (20, 20). The anchored position must therefore become (270, 125). The next
  // resize shows it: a 100 × 100 parent has its corner at (50, 50), and the sum is (320, 175).
  Obj("corner").transform().SetParent(&Obj("late").transform(), false);
  expectAt("corner", {290, 145}, "re-parented: keeps its place");
  Rect("late").sizeDelta = {100, 100};
  expectAt("corner", {320, 175}, "then follows the corner of its new parent");

  Scene& scene = *SceneManager::activeScene();
  GameObject& made = scene.CreateObject("Made", &Obj("panel").transform());
  RectTransform& rt = made.AddComponent<RectTransform>();
  // The panel is 600 × 300 by now, so its top-left corner lies at (-300, 150) from its centre.
  rt.anchorMin = rt.anchorMax = {0, 1};
  RunFrames(1);
  EXPECT_NEAR(made.transform().localPosition().x, -300, 1e-3f) << "made mid-scene";
  EXPECT_NEAR(made.transform().localPosition().y, 150, 1e-3f) << "made mid-scene";
}

TEST_F(RectTransformTest, ACopyMadeAtAPositionKeepsIt) {
  Scene& scene = LoadReference(
      R"({ "id": "e", "name": "E", "components": [ { "type": "RectTransform", "anchoredPosition": [200, 100] } ] })");
  // The position is in world units, which are screen pixels with y up, hence 720 - 80 below. The
  // source's anchored position (200, 100) must not pull the copy back when the frame lays it out.
  GameObject& copy = scene.Instantiate(Obj("e"), Vec3{100, 80, 0}, Quat{}, &Obj("canvas").transform());
  RunFrames(1);
  Vec2 pivot = copy.GetComponent<RectTransform>()->ScreenPivot();
  EXPECT_NEAR(pivot.x, 100, 1e-3f);
  EXPECT_NEAR(pivot.y, 720 - 80, 1e-3f);
  // Without a position, the copy keeps the anchored position of its source.
  GameObject& plain = scene.Instantiate(Obj("e"), &Obj("canvas").transform());
  RunFrames(1);
  EXPECT_EQ(plain.GetComponent<RectTransform>()->AnchoredPosition(), Vec2(200, 100));
}

TEST_F(RectTransformTest, ScenariosFindUiElementsOnTheScreenAndReadTheirText) {
  Load(R"({ "scene": "Ui", "objects": [
      { "id": "world", "name": "WorldLabel", "components": [ { "type": "TextMesh", "text": "+100" } ] },
      { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "id": "label", "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [30, -60], "sizeDelta": [300, 90] },
          { "type": "Text", "text": "600" } ] } ] } ] })");
  ASSERT_TRUE(ScreenMapping::objectToScreen);
  std::optional<Vec2> at = ScreenMapping::objectToScreen(Obj("label"));
  ASSERT_TRUE(at);
  // The point is the middle of the rect, not its pivot: 30 + 150 = 180 units across and 60 + 45 =
  // 105 down, or (120, 70) pixels.
  EXPECT_NEAR(at->x, (30 + 150) * (2.0f / 3), 1e-3f);
  EXPECT_NEAR(at->y, (60 + 45) * (2.0f / 3), 1e-3f);
  ASSERT_TRUE(ScenarioHooks::textOf);
  EXPECT_EQ(ScenarioHooks::textOf(Obj("label")), std::optional<std::string>("600"));
  EXPECT_EQ(ScenarioHooks::textOf(Obj("world")), std::optional<std::string>("+100"));
  // An object with neither Text nor TextMesh gives no value, which differs from an empty text.
  EXPECT_EQ(ScenarioHooks::textOf(Obj("canvas")), std::nullopt);
}

TEST_F(RectTransformTest, UnusableCanvasAndSliceSettingsAreReportedByObject) {
  Load(R"({ "scene": "Ui", "objects": [
      { "id": "canvas", "name": "Hud", "components": [ { "type": "Canvas", "referenceResolution": [0, 1080], "matchWidthOrHeight": 3 } ],
        "children": [ { "name": "Frame", "components": [ { "type": "RectTransform" },
          { "type": "Image", "sprite": "@sprites/ui/panel.png", "imageType": "Sliced", "border": { "left": 40, "right": 40 } } ] } ] } ] })");
  // One report for each bad setting, in this order, naming the object by its name and not its id.
  // The out-of-range match cannot change the scale checked last, because both ratios are 2/3 at
  // this screen size.
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_NE(reported[0].find("Canvas on 'Hud': referenceResolution"), std::string::npos) << reported[0];
  EXPECT_NE(reported[1].find("Canvas on 'Hud': matchWidthOrHeight"), std::string::npos) << reported[1];
  EXPECT_NE(reported[2].find("Image on 'Frame': the slice border does not fit the sprite 'sprites/ui/panel.png'"),
            std::string::npos)
      << reported[2];
  // The canvas carries on at the reference resolution.
  EXPECT_NEAR(Obj("canvas").GetComponent<Canvas>()->scaleFactor(), 2.0f / 3, 1e-6f);
}

}  // namespace
