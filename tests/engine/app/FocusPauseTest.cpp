#include <gtest/gtest.h>

#include "engine/app/FocusPause.h"
#include "engine/core/Time.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

class FocusPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Window::Reset();
  }
  void TearDown() override {
    Time::Reset();
    Window::Reset();
  }
  void Focus(bool on) {
    Window::NoteFocus(on);
    pause.Update();
  }
  FocusPause pause;
};

TEST_F(FocusPauseTest, TimeStandsStillInTheBackgroundOnlyWhenAsked) {
  Focus(false);
  EXPECT_EQ(Time::timeScale(), 1);  // not asked: the game runs on
  Focus(true);

  Window::SetPauseWhenUnfocused(true);
  Time::SetTimeScale(0.5f);
  Focus(false);
  EXPECT_EQ(Time::timeScale(), 0);
  Focus(false);
  Focus(true);
  EXPECT_EQ(Time::timeScale(), 0.5f);  // the scale it had comes back

  // A game already paused stays paused; a scale set while away stays.
  Time::SetTimeScale(0);
  Focus(false);
  Focus(true);
  EXPECT_EQ(Time::timeScale(), 0);
  Time::SetTimeScale(1);
  Focus(false);
  Time::SetTimeScale(2);
  Focus(true);
  EXPECT_EQ(Time::timeScale(), 2);
}

}  // namespace
