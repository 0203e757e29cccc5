// Choosing the window's renderer: the one asked for or a clear error, and
// software when no accelerated renderer works (the dummy video driver has none).
#include "engine/render/WindowRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Presenter.h"

namespace engine {
namespace {

class WindowRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, 320, 180, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window_ = nullptr;
};

TEST_F(WindowRendererTest, PicksWhatWorksOrSaysWhyNot) {
  struct Case {
    std::string asked;
    bool vsync;
    std::string made;   // empty: none
    std::string error;  // the start of the message
  };
  for (const Case& c : std::vector<Case>{
           {"", true, "software (vsync on", ""},  // no accelerated renderer here: software, not a failure
           {"software", false, "software (vsync off", ""},
           {"metal", true, "", "this SDL has no renderer 'metal' (it has "},
           {"opengl", true, "", "cannot make the opengl renderer"},
       }) {
    SCOPED_TRACE(c.asked);
    DisplayOptions o;
    o.renderer = c.asked;
    o.vsync = c.vsync;
    std::string error;
    SDL_Renderer* r = CreateWindowRenderer(window_, o, error);
    if (c.made.empty()) {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
      continue;
    }
    ASSERT_NE(r, nullptr) << error;
    EXPECT_EQ(DescribeWindowRenderer(r, window_).rfind(c.made, 0), 0u) << DescribeWindowRenderer(r, window_);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY), "0");  // nearest on the CPU
    SDL_DestroyRenderer(r);
  }
}

}  // namespace
}  // namespace engine
