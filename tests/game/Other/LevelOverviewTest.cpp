// The overview picture of a level: written the same byte for byte each
// time, its marks drawn in their legend colours (also for the exit the
// level starts with switched off), and only levels pictured.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/app/OverviewWriter.h"
#include "engine/content/SceneManager.h"
#include "engine/storage/TempFolder.h"
#include "game/Other/LevelOverview.h"
#include "tests/game/GameWorld.h"

namespace game::testing {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels of exactly this colour in the picture.
long PixelsOf(SDL_Surface* picture, Uint8 r, Uint8 g, Uint8 b) {
  long n = 0;
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x) {
      const Uint8* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;  // R, G, B, A
      n += p[0] == r && p[1] == g && p[2] == b;
    }
  return n;
}

class LevelOverviewTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    engine::OverviewWriter::wants = LevelOverview::IsLevel;
    engine::OverviewWriter::mark = LevelOverview::Mark;
  }
  void TearDown() override {
    engine::OverviewWriter::wants = nullptr;
    engine::OverviewWriter::mark = nullptr;
    GameWorld::TearDown();
  }
  engine::testing::TempFolder folder;
};

TEST_F(LevelOverviewTest, ALevelIsPicturedTheSameEachTimeWithItsMarks) {
  std::ostringstream out, err;
  ASSERT_EQ(engine::OverviewWriter::WriteAll(folder.path().string(), "Warehouse", out, err), 0) << err.str();
  std::string first = Bytes(folder.path() / "Warehouse.png");
  ASSERT_EQ(engine::OverviewWriter::WriteAll(folder.path().string(), "Warehouse", out, err), 0) << err.str();
  EXPECT_EQ(Bytes(folder.path() / "Warehouse.png"), first);

  SDL_Surface* loaded = IMG_Load((folder.path() / "Warehouse.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  struct Mark {
    const char* what;
    Uint8 r, g, b;
  } marks[] = {
      {"spawn", 51, 242, 89},        {"armed enemy", 255, 56, 56}, {"unarmed enemy", 255, 217, 26},
      {"free weapon", 51, 255, 255}, {"exit", 77, 255, 140},
  };
  for (const Mark& m : marks) EXPECT_GT(PixelsOf(picture, m.r, m.g, m.b), 50) << m.what;
  SDL_FreeSurface(picture);
}

TEST_F(LevelOverviewTest, OnlyLevelsArePictured) {
  std::ostringstream out, err;
  EXPECT_EQ(engine::OverviewWriter::WriteAll(folder.path().string(), "", out, err), 0) << err.str();
  // Every level of the build list, in its order; the menu, the tutorial, the range and the sandbox are no levels.
  std::string written = out.str();
  EXPECT_EQ(written.rfind((folder.path() / "Warehouse.png").string() + "\n", 0), 0u) << written;
  for (const char* notLevel : {"MainMenu", "Tutorial", "Range", "Sandbox"})
    EXPECT_EQ(written.find(std::string("/") + notLevel + ".png"), std::string::npos) << notLevel;
  EXPECT_EQ(engine::OverviewWriter::WriteAll(folder.path().string(), "Range", out, err), 1);
  EXPECT_EQ(err.str(), "storeys: --overview: scene 'Range' is no level\n");
}

}  // namespace
}  // namespace game::testing
