#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::Near;
using engine::testing::UiFixture;

namespace {

const Pixel kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// On a 320×180 target, with a canvas whose reference is that size (1 unit = 1 pixel).
class CanvasDrawTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    target_ = engine::testing::Target(320, 180);
  }
  void TearDown() override {
    target_.reset();
    UiFixture::TearDown();
  }
  Scene& LoadSmallCanvas(const std::string& children, const std::string& more = "") {
    return Load(R"({ "scene": "Ui", "objects": [ )" + more + (more.empty() ? "" : ", ") +
                R"({ "id": "canvas", "name": "Canvas",
                     "components": [ { "type": "Canvas", "referenceResolution": [320, 180] } ],
                     "children": [ )" +
                children + "] } ] }");
  }
  Offscreen& Draw() {
    target_->Render(SceneManager::activeScene());
    return *target_;
  }
  GameObject& Obj(const char* id) { return *SceneManager::activeScene()->FindById(id); }

  std::unique_ptr<Offscreen> target_;
};

// A box of one colour stretched between two anchor points of its parent.
std::string Box(const std::string& id, const std::string& anchorMin, const std::string& anchorMax,
                const std::string& color, const std::string& extraComponents = "", const std::string& children = "") {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
      { "type": "RectTransform", "anchorMin": )" +
         anchorMin + R"(, "anchorMax": )" + anchorMax + R"(, "sizeDelta": [0, 0] },
      { "type": "Image", "color": )" +
         color + " }" + extraComponents + R"( ], "children": [ )" + children + "] }";
}

TEST_F(CanvasDrawTest, GroupAlphaMultipliesDownTheHierarchy) {
  // White over the whole screen at group alpha 0.5; in its left half a
  // nested group at 0.5 holds a red box: red at a quarter.
  LoadSmallCanvas(
      Box("outer", "[0, 0]", "[1, 1]", "[1, 1, 1, 1]", R"(, { "type": "CanvasGroup", "alpha": 0.5 })",
          Box("inner", "[0, 0]", "[0.5, 1]", "[1, 0, 0, 1]", R"(, { "type": "CanvasGroup", "alpha": 0.5 })")));
  RunFrames(1);
  Offscreen& t = Draw();
  EXPECT_TRUE(Near(t.At(240, 90), {128, 128, 128, 255}));
  // Red at 0.25 over white at 0.5 over black: 0.75·128 + 0.25·255 red, 0.75·128 green and blue.
  EXPECT_TRUE(Near(t.At(80, 90), {160, 96, 96, 255}));
  EXPECT_NEAR(Obj("inner").GetComponent<Image>()->EffectiveAlpha(), 0.25f, 1e-6f);

  // A group set to ignore its parents takes its own alpha only; a hidden group hides all below it.
  Obj("inner").GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  Obj("inner").GetComponent<CanvasGroup>()->alpha = 1;
  EXPECT_TRUE(Near(Draw().At(80, 90), kRed));
  Obj("outer").GetComponent<CanvasGroup>()->alpha = 0;
  Obj("inner").GetComponent<CanvasGroup>()->ignoreParentGroups = false;
  EXPECT_TRUE(Near(Draw().At(80, 90), kBlack));
  EXPECT_TRUE(Near(Draw().At(240, 90), kBlack));
}

TEST_F(CanvasDrawTest, UiDrawsOverTheWorldInHierarchyAndSortingOrder) {
  // The world: a camera and a blue square filling the view.
  std::string world =
      R"({ "name": "Camera", "components": [ { "type": "Camera", "orthographicSize": 5, "backgroundColor": [0, 0, 0, 1] } ] },
      { "name": "Floor", "scale": [200, 200, 1], "components": [ { "type": "SpriteRenderer", "sprite": "@sprites/ui/white.png", "color": [0, 0, 1, 1] } ] },
      { "id": "front", "name": "Front", "components": [ { "type": "Canvas", "referenceResolution": [320, 180], "sortingOrder": 2 } ],
        "children": [ )" +
      Box("frontBox", "[0.75, 0]", "[1, 1]", "[1, 1, 1, 1]") + "] }";
  // Left quarter red with a green child over its lower half; the front canvas (file order first) covers the right
  // quarter.
  LoadSmallCanvas(
      Box("red", "[0, 0]", "[0.25, 1]", "[1, 0, 0, 1]", "", Box("green", "[0, 0]", "[1, 0.5]", "[0, 1, 0, 1]")) + "," +
          Box("hidden", "[0, 0]", "[1, 1]", "[1, 1, 0, 1]") + "," + Box("back", "[0.5, 0]", "[1, 1]", "[0, 0, 0, 1]"),
      world);
  Obj("hidden").SetActive(false);
  RunFrames(1);
  Offscreen& t = Draw();
  EXPECT_TRUE(Near(t.At(40, 40), kRed)) << "UI over the world";
  EXPECT_TRUE(Near(t.At(40, 140), kGreen)) << "a child over its parent";
  EXPECT_TRUE(Near(t.At(120, 90), kBlue)) << "the world where no UI is; an inactive object draws nothing";
  EXPECT_TRUE(Near(t.At(200, 90), kBlack)) << "a later sibling";
  EXPECT_TRUE(Near(t.At(300, 90), {255, 255, 255, 255})) << "the canvas of higher order on top";
}

TEST_F(CanvasDrawTest, ANestedCanvasWithOverrideSortingIsALayerOfItsOwn) {
  // Under the base canvas (order 0): red over all, and a menu over the left half that is its own layer at
  // order 20. A cover canvas at order 10 fills the screen blue, the way a fade hides the interface.
  std::string cover = R"({ "id": "cover", "name": "Cover", "components": [
      { "type": "Canvas", "referenceResolution": [320, 180], "sortingOrder": 10 } ], "children": [ )" +
                      Box("blue", "[0, 0]", "[1, 1]", "[0, 0, 1, 1]") + "] }";
  LoadSmallCanvas(Box("red", "[0, 0]", "[1, 1]", "[1, 0, 0, 1]") + "," +
                      Box("menu", "[0, 0]", "[0.5, 1]", "[0, 1, 0, 1]",
                          R"(, { "type": "Canvas", "overrideSorting": true, "sortingOrder": 20 },
                               { "type": "CanvasGroup", "alpha": 1 })"),
                  cover);
  RunFrames(1);
  EXPECT_TRUE(Near(Draw().At(80, 90), kGreen)) << "the menu's layer draws over the cover";
  EXPECT_TRUE(Near(Draw().At(240, 90), kBlue)) << "the rest of its root stays under the cover";
  auto& ui = SceneManager::activeScene()->Service<UiService>();
  EXPECT_TRUE(ui.IsOverUi({80, 90}));

  // Without the override the menu draws with its root, under the cover.
  Obj("menu").GetComponent<Canvas>()->overrideSorting = false;
  EXPECT_TRUE(Near(Draw().At(80, 90), kBlue));
}

TEST_F(CanvasDrawTest, SlicedImageKeepsItsBordersAtAnySize) {
  // A 12×12 sprite: a 4-pixel red frame around green.
  std::vector<uint8_t> px;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool frame = x < 4 || y < 4 || x >= 8 || y >= 8;
      px.insert(px.end(), {static_cast<uint8_t>(frame ? 255 : 0), static_cast<uint8_t>(frame ? 0 : 255), 0, 255});
    }
  LoadSmallCanvas(R"({ "id": "panel", "name": "Panel", "components": [
      { "type": "RectTransform", "sizeDelta": [200, 100] },
      { "type": "Image", "imageType": "Sliced", "border": { "left": 4, "bottom": 4, "right": 4, "top": 4 } } ] })");
  auto& image = *Obj("panel").GetComponent<Image>();
  image.sprite = Asset<Sprite>("test/frame", Sprite::FromPixels(12, 12, px));
  ASSERT_TRUE(image.sprite);
  RunFrames(1);
  // The panel spans x 60..260, y 40..140.
  Offscreen& t = Draw();
  EXPECT_TRUE(Near(t.At(61, 90), kRed));
  EXPECT_TRUE(Near(t.At(70, 90), kGreen)) << "the border stays 4 pixels wide";
  EXPECT_TRUE(Near(t.At(160, 42), kRed));
  EXPECT_TRUE(Near(t.At(160, 50), kGreen));
  EXPECT_TRUE(Near(t.At(258, 138), kRed));
  EXPECT_TRUE(Near(t.At(250, 130), kGreen));
  // Simple: the sprite stretched, so its frame is a third of the panel.
  image.imageType = ImageType::Simple;
  EXPECT_TRUE(Near(Draw().At(100, 90), kRed));
}

TEST_F(CanvasDrawTest, TextDrawsInItsAlignmentAndRastersOnlyOnChange) {
  LoadSmallCanvas(R"({ "id": "label", "name": "Label", "components": [
      { "type": "RectTransform", "sizeDelta": [300, 60] },
      { "type": "Text", "text": "WWWW", "fontSize": 40, "alignment": "MiddleLeft", "color": [1, 1, 1, 1] } ] })");
  auto& text = *Obj("label").GetComponent<Text>();
  RunFrames(1);
  auto litIn = [&](int x0, int x1) {
    int lit = 0;
    Offscreen& t = *target_;
    for (int x = x0; x < x1; ++x)
      for (int y = 60; y < 120; ++y) lit += t.At(x, y).r > 128;
    return lit;
  };
  Draw();
  // The rect spans x 10..310: the text sits at its left end.
  EXPECT_GT(litIn(10, 80), 50);
  EXPECT_EQ(litIn(240, 310), 0);
  text.alignment = TextAnchor::MiddleRight;
  Draw();
  EXPECT_EQ(litIn(10, 80), 0);
  EXPECT_GT(litIn(240, 310), 50);
  uint64_t rasters = text.image().rasterCount();

  // Colour, alpha and the element's scale (a pop-up tween) reuse the raster.
  text.color = {1, 0, 0, 0.5f};
  Obj("label").transform().SetLocalScale({0.5f, 0.5f, 1});
  Draw();
  Obj("label").transform().SetLocalScale({1, 1, 1});
  Draw();
  EXPECT_EQ(text.image().rasterCount(), rasters);
  text.text = "MMMM";
  Draw();
  EXPECT_EQ(text.image().rasterCount(), rasters + 1);
}

}  // namespace
