// Offscreen frames of small known scenes, checked at sample points.
#include <gtest/gtest.h>

#include "engine/content/Tilemap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderOverlays.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderInternals.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TileLayerCache.h"
#include "engine/render/WorldPass.h"
#include "tests/engine/render/RenderTestScene.h"

namespace engine {
namespace {

using testing::ActivateScene;
using testing::Near;

// 320×180 target, orthographic size 5: 18 pixels per world unit, world origin at (160, 90).
const char* kCamera = R"({ "name": "Camera", "components": [ { "type": "Camera", "orthographicSize": 5,
                            "backgroundColor": [0, 0, 0, 1] } ] })";

// A square of `size` world units of one colour (the 4-pixel white sprite, scaled and tinted).
std::string Square(const std::string& name, float x, float y, float size, const std::string& color, int order,
                   float angle = 0, float scaleY = -1) {
  float s = size / 0.125f;
  return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "rotation": )" + std::to_string(angle) + R"(, "scale": [)" + std::to_string(s) + ", " +
         std::to_string(scaleY < 0 ? s : scaleY / 0.125f) +
         R"(, 1], "components": [ { "type": "SpriteRenderer", "sprite": "@sprites/ui/white.png", "color": )" + color +
         R"(, "sortingOrder": )" + std::to_string(order) + " } ] }";
}

Vec2 ScreenOf(Vec2 world) { return {160 + world.x * 18, 90 - world.y * 18}; }
Pixel At(Offscreen& t, Vec2 world) {
  Vec2 s = ScreenOf(world);
  return t.At(static_cast<int>(s.x), static_cast<int>(s.y));
}

const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST(SceneRender, DrawsBySortingOrderThenCreation) {
  testing::ResetWorld();
  // Blue is created first but sorts lower; green is created after red at the same order.
  ActivateScene(std::string(kCamera) + "," + Square("Blue", 1, 0, 2, "[0, 0, 1, 1]", 0) + "," +
                Square("Red", 0, 0, 2, "[1, 0, 0, 1]", 1) + "," + Square("Green", -1, 0, 2, "[0, 1, 0, 1]", 1) + "," +
                Square("Under", 3, 2, 2, "[1, 1, 1, 1]", -5) + "," + Square("Over", 3, 2, 1, "[0, 0, 1, 1]", 5));
  auto target = testing::Target();
  target->Render(SceneManager::activeScene());
  struct Case {
    Vec2 world;
    Pixel expected;
    const char* why;
  } cases[] = {
      {{0.5f, 0}, kRed, "red (order 1) over blue (order 0)"},
      {{1.7f, 0}, kBlue, "blue where nothing covers it"},
      {{-0.5f, 0}, kGreen, "green over red: same order, created later"},
      {{3, 2}, kBlue, "a high order over a negative one"},
      {{-4, -3}, kBlack, "background colour of the camera"},
  };
  for (auto& c : cases) EXPECT_TRUE(Near(At(*target, c.world), c.expected)) << c.why;
}

TEST(SceneRender, TintAlphaBlendsAndHiddenSpritesAreNotDrawn) {
  testing::ResetWorld();
  Scene& scene = ActivateScene(std::string(kCamera) + "," + Square("Blue", 0, 0, 4, "[0, 0, 1, 1]", 0) + "," +
                               Square("HalfRed", 0, 0, 2, "[1, 0, 0, 0.5]", 1) + "," +
                               Square("Hidden", 1.5f, 1.5f, 0.5f, "[0, 1, 0, 1]", 2));
  scene.FindObject("Hidden")->GetComponent<SpriteRenderer>()->SetEnabled(false);
  auto target = testing::Target();
  target->Render(&scene);
  EXPECT_TRUE(Near(At(*target, {0, 0}), {128, 0, 127, 255}));
  EXPECT_TRUE(Near(At(*target, {1.5f, 1.5f}), kBlue)) << "a disabled renderer is not drawn";
  scene.FindObject("Hidden")->GetComponent<SpriteRenderer>()->SetEnabled(true);
  scene.FindObject("Blue")->SetActive(false);
  target->Render(&scene);
  EXPECT_TRUE(Near(At(*target, {1.5f, 1.5f}), kGreen));
  EXPECT_TRUE(Near(At(*target, {0, 0}), {128, 0, 0, 255})) << "half red over the black background";
}

TEST(SceneRender, RotationAndNonUniformScale) {
  testing::ResetWorld();
  // A 4 × 0.5 bar turned by 90°: tall and thin on screen.
  ActivateScene(std::string(kCamera) + "," + Square("Bar", 0, 0, 4, "[1, 0, 0, 1]", 0, 90, 0.5f) + "," +
                Square("Flat", 0, -4, 4, "[0, 1, 0, 1]", 0, 0, 0.5f));
  auto target = testing::Target();
  target->Render(SceneManager::activeScene());
  EXPECT_TRUE(Near(At(*target, {0, 1.6f}), kRed));
  EXPECT_TRUE(Near(At(*target, {0, -1.6f}), kRed));
  EXPECT_TRUE(Near(At(*target, {1.6f, 0}), kBlack));
  EXPECT_TRUE(Near(At(*target, {1.6f, -4}), kGreen));
  EXPECT_TRUE(Near(At(*target, {0, -3.5f}), kBlack));
}

TEST(SceneRender, MirroredTurnedSpriteKeepsItsPivot) {
  testing::ResetWorld();
  Scene& scene = ActivateScene(std::string(kCamera) + R"(, { "name": "Half", "position": [0, 2], "rotation": 90,
                                                            "scale": [-16, 16], "components": [ { "type": "SpriteRenderer" } ] })");
  // 8 × 4 pixels: the left half red, the right half green; placed by the middle of its left edge.
  std::vector<uint8_t> px;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) px.insert(px.end(), {uint8_t(x < 4 ? 255 : 0), uint8_t(x < 4 ? 0 : 255), 0, 255});
  auto sprite = Sprite::FromPixels(8, 4, px);
  sprite->SetPivot({0, 0.5f});
  scene.FindObject("Half")->GetComponent<SpriteRenderer>()->sprite = Asset<Sprite>("half", sprite);
  auto target = testing::Target();
  target->Render(&scene);
  // Mirrored, the sprite runs from the pivot towards −x, its red half nearest; turned by 90°, towards −y.
  EXPECT_TRUE(Near(At(*target, {0, 1}), kRed));
  EXPECT_TRUE(Near(At(*target, {0, -1}), kGreen));
  EXPECT_TRUE(Near(At(*target, {0, 2.5f}), kBlack));
  EXPECT_TRUE(Near(At(*target, {1.5f, 1}), kBlack));
  EXPECT_TRUE(Near(At(*target, {0.8f, 0.5f}), kRed)) << "two units wide after the turn";
}

// GPU renderers take small images from one atlas and hand quads that share it
// to SDL together: sprites of different images, mirrored, turned and tinted,
// come out as the software copies draw them, in one draw. (A software target
// stands in for the GPU one, as the path is chosen by the renderer's kind.)
TEST(SceneRender, OnAGpuRendererSpritesOfDifferentImagesShareOneDrawAndLookTheSame) {
  testing::ResetWorld();
  Scene& scene = ActivateScene(std::string(kCamera) + R"(,
    { "name": "Half", "position": [0, 2], "rotation": 90, "scale": [-16, 16],
      "components": [ { "type": "SpriteRenderer", "sortingOrder": 0 } ] },)" +
                               Square("Blue", -3, -2, 1, "[0, 0, 1, 1]", 1) + R"(,
    { "name": "Half2", "position": [3, -2], "scale": [8, 8],
      "components": [ { "type": "SpriteRenderer", "sortingOrder": 2, "color": [1, 1, 1, 1] } ] })");
  std::vector<uint8_t> px;  // 8 × 4 pixels: the left half red, the right half green
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) px.insert(px.end(), {uint8_t(x < 4 ? 255 : 0), uint8_t(x < 4 ? 0 : 255), 0, 255});
  auto sprite = Sprite::FromPixels(8, 4, px);
  sprite->SetPivot({0, 0.5f});
  for (const char* name : {"Half", "Half2"})
    scene.FindObject(name)->GetComponent<SpriteRenderer>()->sprite = Asset<Sprite>("half", sprite);
  for (bool gpu : {false, true}) {
    auto target = testing::Target();
    target->renderer().impl().software = !gpu;
    target->Render(&scene);
    EXPECT_TRUE(Near(At(*target, {0, 1}), kRed)) << gpu;
    EXPECT_TRUE(Near(At(*target, {0, -1}), kGreen)) << gpu;
    EXPECT_TRUE(Near(At(*target, {1.5f, 1}), kBlack)) << gpu;
    EXPECT_TRUE(Near(At(*target, {-3, -2}), kBlue)) << gpu;
    EXPECT_TRUE(Near(At(*target, {3.5f, -2}), kRed)) << gpu;
    EXPECT_TRUE(Near(At(*target, {4.5f, -2}), kGreen)) << gpu;
    if (gpu) {
      EXPECT_EQ(target->renderer().drawCalls(), 1) << "three sprites of two images, one draw";
    }
  }
}

// An opaque fill over the whole target is done as a clear (the same picture);
// under a clip it stays a fill, so what lies outside the clip is kept.
TEST(SceneRender, AWholeTargetOpaqueFillIsAClearOnlyWithoutAClip) {
  auto target = testing::Target();
  Renderer& r = target->renderer();
  for (bool clipped : {false, true}) {
    r.Clear({1, 0, 0, 1});
    if (clipped) r.SetClip({0, 0, 160, 180});
    r.FillRect({-10, -10, 400, 300}, {0, 1, 0, 1});
    r.ClearClip();
    SDL_RenderFlush(r.impl().sdl);
    EXPECT_TRUE(Near(target->At(40, 90), kGreen)) << clipped;
    EXPECT_TRUE(Near(target->At(280, 90), clipped ? kRed : kGreen)) << clipped;
  }
}

TEST(SceneRender, CameraRollTurnsTheWorld) {
  testing::ResetWorld();
  // The camera looks at (1, 1) rolled 90° counter-clockwise: world +x points down the screen.
  ActivateScene(R"({ "name": "Camera", "position": [1, 1, -10], "rotation": 90,
                     "components": [ { "type": "Camera", "orthographicSize": 5, "backgroundColor": [0, 0, 0, 1] } ] },)" +
                Square("Right", 3, 1, 1, "[1, 0, 0, 1]", 0) + "," + Square("Up", 1, 3, 1, "[0, 1, 0, 1]", 0) + "," +
                Square("Bar", 1, -2, 3, "[0, 0, 1, 1]", 0, 0, 0.5f));
  auto target = testing::Target();
  target->Render(SceneManager::activeScene());
  EXPECT_TRUE(Near(target->At(160, 90 + 36), kRed)) << "two units along +x: below the centre";
  EXPECT_TRUE(Near(target->At(160 + 36, 90), kGreen)) << "two units along +y: right of the centre";
  // Three units left of the centre; its long side runs down the screen.
  EXPECT_TRUE(Near(target->At(160 - 54, 90 + 22), kBlue));
  EXPECT_TRUE(Near(target->At(160 - 54 + 22, 90), kBlack));
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->WorldToScreenPoint({3, 1, 0}).y, 126, 1e-3);
}

TEST(SceneRender, TileLayerTintAndCache) {
  testing::ResetWorld();
  Scene& scene = ActivateScene(std::string(kCamera) + R"(,
    { "name": "Floor", "position": [-2, -1], "components": [ { "type": "Tilemap", "rows": ["####", "#..#", "####"],
        "legend": [ { "symbol": "#", "sprite": "@sprites/ui/white.png" } ], "tint": [0, 1, 0, 1], "sortingOrder": -10 } ] },)" +
                               Square("Marker", 0, 0, 0.5f, "[1, 0, 0, 1]", 0));
  auto target = testing::Target();
  target->Render(&scene);
  Tilemap* map = scene.FindObject("Floor")->GetComponent<Tilemap>();
  EXPECT_TRUE(Near(At(*target, map->CellCenter(0, 0)), kGreen));
  EXPECT_TRUE(Near(At(*target, map->CellCenter(1, 1)), kBlack)) << "'.' is not in the legend: no tile";
  EXPECT_TRUE(Near(At(*target, {0, 0}), kRed)) << "a sprite over the layer";

  map->tint = {1, 0, 1, 1};
  target->Render(&scene);
  EXPECT_TRUE(Near(At(*target, map->CellCenter(3, 2)), {255, 0, 255, 255}));
  const TileLayerCache* cache = scene.Service<WorldPass>().CacheOf(*map);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->buildCount(), 1u) << "a new tint does not rebuild the layer";

  map->rows[0] = "#..#";
  target->Render(&scene);
  EXPECT_EQ(cache->buildCount(), 2u);
  EXPECT_TRUE(Near(At(*target, map->CellCenter(1, 0)), kBlack));
  EXPECT_TRUE(Near(At(*target, map->CellCenter(0, 0)), {255, 0, 255, 255}));

  map->tint.a = 0.5f;
  target->Render(&scene);
  EXPECT_TRUE(Near(At(*target, map->CellCenter(0, 0)), {128, 0, 128, 255})) << "the tint's alpha fades the layer";
}

// A GPU renderer draws a tile layer cell by cell from its tiles and builds no
// chunks (no texture of the layer's own); a software one builds them once;
// both draw the same picture. (A software target stands in for the GPU one:
// the path is chosen by the renderer's kind, which the test sets.)
TEST(SceneRender, AGpuRendererDrawsATileLayerFromItsTilesAndBuildsNoChunks) {
  testing::ResetWorld();
  Scene& scene = ActivateScene(std::string(kCamera) + R"(,
    { "name": "Floor", "position": [-2, -1], "components": [ { "type": "Tilemap", "rows": ["####", "#..#", "####"],
        "legend": [ { "symbol": "#", "sprite": "@sprites/ui/white.png" } ], "tint": [0, 1, 0, 1], "sortingOrder": -10 } ] })");
  auto gpu = testing::Target();
  gpu->renderer().impl().software = false;
  auto software = testing::Target();
  Tilemap* map = scene.FindObject("Floor")->GetComponent<Tilemap>();
  Vec2 wall = map->CellCenter(0, 0), hole = map->CellCenter(1, 1);
  for (Offscreen* target : {gpu.get(), gpu.get(), software.get(), gpu.get()}) {
    target->Render(&scene);
    EXPECT_TRUE(Near(At(*target, wall), kGreen));
    EXPECT_TRUE(Near(At(*target, hole), kBlack));
    if (target == gpu.get()) {
      EXPECT_EQ(target->renderer().drawCalls(), 1) << "the layer's ten cells in one draw";
    }
  }
  const TileLayerCache* cache = scene.Service<WorldPass>().CacheOf(*map);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->buildCount(), 1u) << "built for the software target only";
}

// A tint that drifts a little every frame (level views drift their tile
// layers so) stays cheap: only a change of a byte counts; rolled, the walk
// multiplies while the tint moves, and a tint held for a while is baked into
// the chunks on screen only, to the same pixels.
TEST(SceneRender, DriftingTileTintStaysCheapAndExact) {
  std::string rows;  // 128 × 80 cells of a quarter unit: 8 × 5 chunks, about half of them on screen
  for (int r = 0; r < 80; ++r) rows += std::string(r ? ", " : "") + "\"" + std::string(128, '#') + "\"";
  for (float roll : {0.0f, 1.2f}) {
    SCOPED_TRACE("roll " + std::to_string(roll));
    testing::ResetWorld();
    Scene& scene = ActivateScene(R"({ "name": "Camera", "position": [0.3, 0.2, -10], "rotation": )" +
                                 std::to_string(roll) + R"(, "components": [ { "type": "Camera",
                                   "orthographicSize": 5, "backgroundColor": [0, 0, 0, 1] } ] },
      { "name": "Floor", "position": [-16, -10], "components": [ { "type": "Tilemap", "cellSize": 0.25,
          "rows": [)" + rows + R"(], "legend": [ { "symbol": "#", "sprite": "@sprites/ui/white.png" } ],
          "tint": [0.2, 0.6, 0.2, 1] } ] })");
    auto target = testing::Target();
    Tilemap* map = scene.FindObject("Floor")->GetComponent<Tilemap>();
    target->Render(&scene);
    const TileLayerCache* cache = scene.Service<WorldPass>().CacheOf(*map);
    ASSERT_NE(cache, nullptr);
    const uint64_t first = cache->bakeCount();

    for (int frame = 0; frame < 10; ++frame) {  // under half a byte in all
      map->tint.g += 0.00015f;
      target->Render(&scene);
    }
    EXPECT_EQ(cache->bakeCount(), first) << "no byte of the tint changed";
    for (int frame = 0; frame < 10; ++frame) {  // a byte or more a frame
      map->tint.g += 0.006f;
      target->Render(&scene);
      EXPECT_TRUE(Near(target->At(160, 90), {51, static_cast<uint8_t>(map->tint.g * 255 + 0.5f), 51, 255}));
    }
    if (roll == 0) continue;  // unrolled chunks are baked at each change of a byte
    EXPECT_EQ(cache->bakeCount(), first) << "a moving tint is multiplied while sampling";
    std::vector<Pixel> moving;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) moving.push_back(target->At(x, y));
    const uint64_t beforeHold = cache->bakeCount();
    for (int frame = 0; frame < 40; ++frame) target->Render(&scene);
    const uint64_t baked = cache->bakeCount() - beforeHold;
    EXPECT_GT(baked, 0u) << "a held tint is baked";
    EXPECT_LT(baked, 40u) << "only chunks on screen, once each";
    size_t differ = 0;
    for (int y = 0, i = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x, ++i) differ += !(target->At(x, y) == moving[static_cast<size_t>(i)]);
    EXPECT_EQ(differ, 0u) << "baked and multiplied while sampling give the same pixels";
  }
}

TEST(SceneRender, RolledTileLayerLeavesNoSeamsBetweenChunks) {
  // 64 × 40 cells of a quarter unit: chunks of 16 cells meet at x = −4, 0, 4 and y = −1, 3, in view.
  std::string rows;
  for (int r = 0; r < 40; ++r) rows += std::string(r ? ", " : "") + "\"" + std::string(64, '#') + "\"";
  const Pixel tile{51, 153, 51, 255};
  // Both paths: the software one, and the GPU one (its corners laid by one map, drawn here by
  // SDL's software rasteriser standing in for the GPU).
  for (bool gpu : {false, true})
    for (float roll : {0.0f, 0.5f, 1.2f, -1.2f, 7.0f, -33.0f}) {
      for (bool flash : {false, true}) {
        SCOPED_TRACE("roll " + std::to_string(roll) + (flash ? ", flashed" : "") + (gpu ? ", GPU path" : ""));
        testing::ResetWorld();
        // Behind the layer a backdrop far larger than the screen, turned white on a flash.
        Scene& scene = ActivateScene(R"({ "name": "Camera", "position": [0.3, 0.2, -10], "rotation": )" +
                                     std::to_string(roll) + R"(, "components": [ { "type": "Camera",
                                     "orthographicSize": 5, "backgroundColor": [0, 0, 0, 1] } ] },
        { "name": "Floor", "position": [-8, -5], "components": [ { "type": "Tilemap", "cellSize": 0.25,
            "rows": [)" + rows + R"(], "legend": [ { "symbol": "#", "sprite": "@sprites/ui/white.png" } ],
            "tint": [0.2, 0.6, 0.2, 1], "sortingOrder": -10 } ] },)" +
                                     Square("Backdrop", 0, 0, 60, flash ? "[1, 1, 1, 1]" : "[0.8, 0, 0.4, 1]", -20));
        auto target = testing::Target();
        target->renderer().impl().software = !gpu;
        target->Render(&scene);
        Camera* camera = Camera::MainOf(scene);
        ASSERT_NE(camera, nullptr);
        WorldView view = camera->View(&target->renderer());
        int checked = 0, wrong = 0;
        std::string first;
        for (int y = 0; y < 180; ++y)
          for (int x = 0; x < 320; ++x) {
            Vec2 w = view.ToWorld({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Away from the layer's outer edge (a pixel and a half).
            float margin = 1.5f / view.scale();
            if (w.x < -8 + margin || w.x > 8 - margin || w.y < -5 + margin || w.y > 5 - margin) continue;
            ++checked;
            if (Near(target->At(x, y), tile)) continue;
            if (++wrong == 1)
              first =
                  "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + testing::Describe(target->At(x, y));
          }
        EXPECT_GT(checked, 320 * 180 / 2);
        EXPECT_EQ(wrong, 0) << "pixels of the layer not in its colour, the first at " << first;
      }
    }
}

TEST(SceneRender, WorldTextIsRasterisedOnlyWhenItChanges) {
  testing::ResetWorld();
  Scene& scene = ActivateScene(std::string(kCamera) + R"(,
    { "name": "Label", "components": [ { "type": "TextMesh", "text": "600", "fontSize": 40, "pixelsPerUnit": 20,
        "color": [1, 0, 0, 1] } ] })");
  auto target = testing::Target();
  auto* label = scene.FindObject("Label")->GetComponent<TextMesh>();
  auto countRed = [&] {
    int n = 0;
    for (int y = 60; y < 120; ++y)
      for (int x = 100; x < 220; ++x)
        if (Near(target->At(x, y), kRed, 10)) ++n;
    return n;
  };
  target->Render(&scene);
  EXPECT_GT(countRed(), 20) << "the glyphs are drawn in the label's colour";
  label->color = {0, 1, 0, 1};
  target->Render(&scene);
  target->Render(&scene);
  EXPECT_EQ(countRed(), 0);
  EXPECT_EQ(label->image().rasterCount(), 1u) << "colour is a tint: no new raster";
  label->SetText("1200");
  target->Render(&scene);
  EXPECT_EQ(label->image().rasterCount(), 2u);
  // A 40-pixel font at 20 pixels per unit: a line about two world units (36 screen pixels) tall.
  float lineOnScreen = label->image().size().y * 18.0f / 20.0f;
  EXPECT_GE(lineOnScreen, 36);
  EXPECT_LE(lineOnScreen, 36 * 1.3f);

  EXPECT_EQ(target->renderer().drawCalls(), 1);
  label->transform().SetPosition({16, 0});  // just off the right edge (8.9 units from the centre)
  target->Render(&scene);
  EXPECT_EQ(target->renderer().drawCalls(), 0) << "a label the camera cannot see is not drawn";
  label->transform().SetPosition({9.5f, 0});  // its left part on screen
  target->Render(&scene);
  EXPECT_EQ(target->renderer().drawCalls(), 1);
}

TEST(SceneRender, OverlaysDrawOverTheWorldWhileTheirOwnerLives) {
  testing::ResetWorld();
  Scene& scene = ActivateScene(std::string(kCamera) + "," + Square("Red", 0, 0, 4, "[1, 0, 0, 1]", 100) + R"(,
                               { "name": "Ui" }, { "name": "Ui2" })");
  Component& owner = scene.FindObject("Ui")->transform();
  Component& owner2 = scene.FindObject("Ui2")->transform();
  auto& overlays = scene.Service<RenderOverlays>();
  overlays.Add(owner2, 5, [](Renderer& r) { r.FillRect({150, 80, 20, 20}, {0, 0, 1, 1}); });
  overlays.Add(owner, 0, [](Renderer& r) { r.FillRect({140, 70, 40, 40}, {0, 1, 0, 0.5f}); });
  auto target = testing::Target();
  target->Render(&scene);
  EXPECT_TRUE(Near(target->At(160, 90), kBlue)) << "higher overlay order on top";
  EXPECT_TRUE(Near(target->At(145, 75), {128, 128, 0, 255})) << "half-transparent green over the world";
  scene.Destroy(*scene.FindObject("Ui2"));
  target->Render(&scene);
  EXPECT_TRUE(Near(target->At(160, 90), {128, 128, 0, 255}));
  EXPECT_EQ(overlays.count(), 1u) << "the overlay of a destroyed owner is dropped";
}

}  // namespace
}  // namespace engine
