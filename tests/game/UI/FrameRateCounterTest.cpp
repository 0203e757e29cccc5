// The frame-rate label: one frame's rate once a second, halves rounded to
// even, frames without time skipped, F3 on PC hides and shows it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/UI/FrameRateCounter.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "tests/game/GameWorld.h"

namespace game::testing {
namespace {

// Checks the rate's text on its own, then the label in a one-object scene whose frame lengths the
// tests choose. Exact frame times decide when a second has passed and which frame's rate is shown.
TEST(FrameRateText, RoundsHalvesToEven) {
  // A half goes to its even neighbour, so 58.5 gives 58 where rounding up would give 59. The 1e12
  // row wants plain digits beyond the range of a 32-bit int.
  const std::pair<double, const char*> cases[] = {{59.5, "60"},  {58.5, "58"}, {60.49, "60"},
                                                  {29.51, "30"}, {0.5, "0"},   {1e12, "1000000000000"}};
  for (auto [rate, shown] : cases) EXPECT_EQ(FrameRateCounter::RateText(rate), shown) << rate;
}

class FrameRateCounterTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    Load(R"({ "scene": "Rate", "objects": [ { "template": "@templates/FrameRateLabel.json" } ] })");
  }
  static engine::Text& Label() { return Get<engine::Text>("Text"); }
  // Down and up get a frame each, so a second call is a new press.
  static void Press(engine::Key k) {
    engine::Input::InjectKey(k, true);
    RunFrames(1);
    engine::Input::InjectKey(k, false);
    RunFrames(1);
  }
};

TEST_F(FrameRateCounterTest, ShowsOneFramesRateEverySecond) {
  RunFrames(58, 1.0f / 60);
  EXPECT_EQ(Label().text, "") << "nothing before the first second";
  // 58 frames make 0.967 s; these three bring it to 1.017 s.
  RunFrames(3, 1.0f / 60);
  EXPECT_EQ(Label().text, "60");
  RunFrames(58, 1.0f / 60);
  // An average over these 59 frames would be about 58.
  RunFrames(1, 1.0f / 20);  // the frame that ends the next second is a slow one
  EXPECT_EQ(Label().text, "20") << "a single frame's rate, not an average";
}

TEST_F(FrameRateCounterTest, AFrameWithoutTimeKeepsTheLastRate) {
  RunFrames(61, 1.0f / 60);
  ASSERT_EQ(Label().text, "60");
  RunFrames(1, 0);
  // Called directly, since a frame of zero length brings the next second no nearer.
  Get<FrameRateCounter>("FrameRateLabel").ShowFrameRate();
  EXPECT_EQ(Label().text, "60");
}

TEST_F(FrameRateCounterTest, TheLabelStartsHiddenAndF3TogglesItOnPcOnly) {
  EXPECT_FALSE(Label().enabled());
  SavesManager::InputForPC = false;
  Press(engine::Key::F3);
  EXPECT_FALSE(Label().enabled());
  SavesManager::InputForPC = true;
  Press(engine::Key::F3);
  EXPECT_TRUE(Label().enabled());
  Press(engine::Key::F3);
  EXPECT_FALSE(Label().enabled());
}

}  // namespace
}  // namespace game::testing
