// The SDL presenter: refusing to run invisibly, and headless screenshots.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/render/Presenter.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

// Sets an environment variable for the span of a test.
class ScopedEnv {
 public:
  // Copies the old value before setenv, which may invalidate the pointer getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  // An unset variable is removed again rather than left as an empty string, which is why the old
  // value is optional.
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Presenter, WithoutADisplayAWindowIsRefusedWithTheReason) {
  testing::ResetWorld();
  ASSERT_TRUE(Presenter::hasFactory());
  // The first name matches no SDL driver, while SDL's dummy driver does start but shows nothing,
  // so both must be refused.
  for (const char* driver : {"no-such-driver", "dummy"}) {
    ScopedEnv env("SDL_VIDEODRIVER", driver);
    DisplayOptions windowed;
    // Declared inside the loop, so a message from the first driver cannot satisfy the check for
    // the second.
    std::string error;
    EXPECT_EQ(Presenter::Create(windowed, error), nullptr) << driver;
    EXPECT_FALSE(error.empty()) << driver;
  }
}

TEST(Presenter, HeadlessScreenshotWritesThePicture) {
  testing::ResetWorld();
  testing::ActivateScene(R"({ "components": [ { "type": "Camera", "backgroundColor": [0, 0.5, 1, 1] } ] },
    { "scale": [8, 8], "components": [ { "type": "SpriteRenderer", "sprite": "@sprites/ui/white.png",
                                         "color": [1, 0, 0, 1] } ] })");
  ScopedEnv env("SDL_VIDEODRIVER", "no-such-driver");  // headless needs no video driver at all
  DisplayOptions headless;
  headless.headless = true;
  std::string error;
  auto presenter = Presenter::Create(headless, error);
  ASSERT_TRUE(presenter) << error;
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_TRUE(presenter->PumpEvents());
  testing::TempFolder dir;
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(presenter->SaveScreenshot(SceneManager::activeScene(), path, error)) << error;

  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which the pixel reader
  // below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 1280);
  EXPECT_EQ(rgba->h, 720);
  auto px = [&](int x, int y) {
    // Rows are stepped by pitch, since a surface may pad them beyond width × 4 bytes.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(testing::Near(px(640, 360), {255, 0, 0, 255}));
  // The corner lies outside the red sprite and shows the camera background: 0.5 × 255 rounds to
  // 128.
  EXPECT_TRUE(testing::Near(px(10, 10), {0, 128, 255, 255}));
  SDL_FreeSurface(rgba);

  // The parent folders do not exist, so saving must fail and give a reason.
  EXPECT_FALSE(presenter->SaveScreenshot(SceneManager::activeScene(), (dir / "no/such/dir/x.png").string(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
