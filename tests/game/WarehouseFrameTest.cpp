// Frames of the shipped Warehouse level drawn offscreen and compared with
// reference pictures in golden/: the camera level and rolled both ways as
// its sway does, and once during a kill flash (the background white). The
// level's own components make the picture, so this test registers the
// game's types. A faster drawing path must keep the picture: per channel
// within a small tolerance, and only a small share of pixels may differ.
//
// To write the references again: STOREYS_WRITE_GOLDEN=1 storeys_tests --gtest_filter='WarehouseFrame*'
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/game/GameWorld.h"

namespace game::testing {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kChannelTolerance = 40;  // nearest-pixel sampling may pick the neighbouring texel
// Of all pixels: the references place each 16-cell chunk where SDL rounded it and scale it down whole,
// so about 4% of pixels (brick and plank edges, where a tile is drawn at about 0.6 of its texture size)
// take the neighbouring texel of a rolled layer sampled in one piece.
constexpr double kDifferingShareCap = 0.05;

std::string GoldenPath(const std::string& name) { return STOREYS_SOURCE_DIR "/tests/game/golden/" + name + ".png"; }

struct Case {
  const char* name;
  float roll;  // degrees of the camera rig
  bool flash;  // the background turned white, as on a kill
};

class WarehouseFrame : public GameWorld {
 protected:
  void TearDown() override {
    SavesManager::InputForPC = inputForPC_;
    GameWorld::TearDown();
  }
  // The level after a second of play without input, as on the desktop: the HUD settled, the guards on
  // their rounds.
  engine::Scene& LoadWarehouse() {
    SavesManager::InputForPC = true;
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::SceneManager::LoadNow("Warehouse", errors)) << (errors.empty() ? "" : errors.front());
    RunFrames(60, 1.0f / 60);
    return *engine::SceneManager::activeScene();
  }

 private:
  bool inputForPC_ = SavesManager::InputForPC;
};

TEST_F(WarehouseFrame, MatchesTheReferencePictures) {
  std::string error;
  auto target = engine::Offscreen::Create(kWidth, kHeight, error);
  ASSERT_TRUE(target) << error;
  engine::Scene& scene = LoadWarehouse();
  engine::GameObject* rig = scene.FindById("rig");
  engine::GameObject* background = scene.FindById("background");
  ASSERT_TRUE(rig && background);
  auto* backdrop = background->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(backdrop, nullptr);
  const engine::Rgba backdropColor = backdrop->color;
  bool write = std::getenv("STOREYS_WRITE_GOLDEN") != nullptr;

  const Case cases[] = {
      {"warehouse_roll0", 0, false},
      {"warehouse_roll+1.2", 1.2f, false},
      {"warehouse_roll-1.2", -1.2f, false},
      {"warehouse_roll-1.2_flash", -1.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->transform().SetRotation(engine::Quat::Euler(0, 0, c.roll));
    backdrop->color = c.flash ? engine::Rgba::White() : backdropColor;
    target->Render(&scene);
    if (write) {
      ASSERT_TRUE(target->SavePng(GoldenPath(c.name), error)) << error;
      continue;
    }
    SDL_Surface* loaded = IMG_Load(GoldenPath(c.name).c_str());
    ASSERT_NE(loaded, nullptr) << GoldenPath(c.name) << ": " << IMG_GetError();
    SDL_Surface* golden = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(golden && golden->w == kWidth && golden->h == kHeight);
    long differing = 0;
    int worst = 0, minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
    std::string examples;
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = static_cast<const uint8_t*>(golden->pixels) + y * golden->pitch;
      for (int x = 0; x < kWidth; ++x) {
        engine::Pixel p = target->At(x, y);
        const uint8_t* g = row + x * 4;
        int d = std::max({std::abs(p.r - g[0]), std::abs(p.g - g[1]), std::abs(p.b - g[2])});
        worst = std::max(worst, d);
        if (d <= kChannelTolerance) continue;
        if (++differing <= 5)
          examples += " (" + std::to_string(x) + "," + std::to_string(y) + ") got " + engine::testing::Describe(p) +
                      " want (" + std::to_string(g[0]) + ", " + std::to_string(g[1]) + ", " + std::to_string(g[2]) +
                      ");";
        minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
      }
    }
    SDL_FreeSurface(golden);
    double share = static_cast<double>(differing) / (kWidth * kHeight);
    std::printf("%s: %ld pixels (%.2f%%) differ by more than %d\n", c.name, differing, share * 100, kChannelTolerance);
    if (share > kDifferingShareCap) {
      std::string actual = (std::filesystem::temp_directory_path() / (std::string(c.name) + "_actual.png")).string();
      target->SavePng(actual, error);
      ADD_FAILURE() << differing << " pixels (" << share * 100 << "%) differ by more than " << kChannelTolerance
                    << " in a channel, within x " << minX << ".." << maxX << ", y " << minY << ".." << maxY
                    << "; worst " << worst << ";" << examples << " this frame: " << actual;
    }
  }
}

}  // namespace
}  // namespace game::testing
