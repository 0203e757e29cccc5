// The score counter's combos and the floating score labels.
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/UI/ScoreTextObject.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Rgba;
using engine::Vec2;

class ScoreTest : public LevelWorld {
 protected:
  // The combo perk of 2 gives a window of 2 s. It has to be stored before the scene is loaded,
  // since the counter takes its duration from there.
  void SetUp() override {
    LevelWorld::SetUp();
    Perks perks;
    perks.combo = 2;
    StorePerks(perks);
    LoadHere(Manager(), {1, 1});
    Steps(1);
  }
  static ScoreCounter& Counter() { return Get<ScoreCounter>("Manager"); }
  static engine::Text& Shown() { return *Counter().scoreText.Get(); }
  static const Rgba kRed, kWhite;
  // The texts of the floating labels alive now, oldest first.
  static std::vector<std::string> Labels() {
    std::vector<std::string> texts;
    // A label whose life is over can still be found until it is really gone, so those being
    // destroyed are left out, as are labels without a text.
    for (ScoreTextObject* label : Active().FindAll<ScoreTextObject>())
      if (!label->gameObject().destroying() && label->text.Get()) texts.push_back(label->text.Get()->text);
    return texts;
  }
};
const Rgba ScoreTest::kRed{1, 0, 0, 1};
const Rgba ScoreTest::kWhite{1, 1, 1, 1};

TEST_F(ScoreTest, KillsInARowMultiplyUntilTheWindowCloses) {
  EXPECT_EQ(Shown().text, "0");
  ScoreCounter::AddScore(100, {1, 2});
  Steps(25);
  ScoreCounter::AddScore(100, {3, 4});
  Steps(25);
  ScoreCounter::AddScore(100, {5, 6});
  // Each kill is multiplied before the multiplier goes up: 100 x 1 + 100 x 2 + 100 x 3 = 600, and
  // the multiplier then stands at 4.
  EXPECT_EQ(ScoreCounter::Score(), 600);
  EXPECT_EQ(Shown().text, "600");
  EXPECT_EQ(Shown().color, kRed);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"100", "200", "300"}));
  EXPECT_EQ(Counter().comboMultiplier, 4);

  Steps(97);  // 1.94 s after the third kill: still in its window
  // By now the windows of the first two kills have closed, at 1 s and 1.5 s after the third. The
  // combo lasts as long as one window is open.
  EXPECT_EQ(Counter().comboMultiplier, 4);
  EXPECT_EQ(Shown().color, kRed);
  Steps(5);
  EXPECT_EQ(Counter().comboMultiplier, 1);
  // This counts the open windows; when the last one closes, the multiplier and the colour go back.
  EXPECT_EQ(Counter().countersActive, 0);
  EXPECT_EQ(Shown().color, kWhite);

  ScoreCounter::AddScore(100, {0, 0});  // after the window: counts once
  EXPECT_EQ(ScoreCounter::Score(), 700);
}

TEST_F(ScoreTest, AZeroPointKillStillCountsForTheCombo) {
  ScoreCounter::AddScore(0, {1, 1});
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0"}));
  EXPECT_EQ(Counter().comboMultiplier, 2);
  EXPECT_EQ(Shown().color, kRed);
  ScoreCounter::AddScore(50, {1, 1});
  // The first kill adds 0 but raises the multiplier to 2, so the second gives 50 x 2.
  EXPECT_EQ(ScoreCounter::Score(), 100);
}

TEST_F(ScoreTest, LoadScoreEndsTheComboButNotTheRunningWindows) {
  ScoreCounter::AddScore(100, {0, 0});  // its window ends at 2 s
  Steps(25);
  ScoreCounter::LoadScore(500);
  EXPECT_EQ(Shown().text, "500");
  EXPECT_EQ(ScoreCounter::Score(), 500);
  Steps(25);
  ScoreCounter::AddScore(100, {0, 0});  // counts once; its window would run to 3 s
  EXPECT_EQ(ScoreCounter::Score(), 600);
  EXPECT_EQ(Counter().comboMultiplier, 2);
  // LoadScore set the count of windows to 0 and the second kill made it 1. The first kill's window
  // closes at 2 s and takes that 1 away, so the combo ends a second before the second kill's own
  // window would.
  Steps(52);  // the first kill's window ends, taking the count to 0
  EXPECT_EQ(Counter().comboMultiplier, 1);
  EXPECT_EQ(Shown().color, kWhite);
  ScoreCounter::AddScore(100, {0, 0});
  EXPECT_EQ(ScoreCounter::Score(), 700);
}

TEST_F(ScoreTest, AComboWindowOfZeroChainsOnlyKillsOfOneFrame) {
  Perks perks;
  perks.combo = 0;
  StorePerks(perks);
  // Loaded again over the scene from SetUp, because the window of 2 s was already taken there.
  LoadHere(Manager(), {1, 1});
  Steps(1);
  EXPECT_FLOAT_EQ(Counter().comboDuration, 0);
  ScoreCounter::AddScore(100, {0, 0});
  ScoreCounter::AddScore(100, {0, 0});
  // No step lies between the two kills, so the second still counts double: 100 + 200. After one
  // step the next kill counts once, which makes 400.
  EXPECT_EQ(ScoreCounter::Score(), 300);
  Steps(1);
  EXPECT_EQ(Counter().comboMultiplier, 1);
  ScoreCounter::AddScore(100, {0, 0});
  EXPECT_EQ(ScoreCounter::Score(), 400);
}

TEST_F(ScoreTest, ALabelPopsUpRisesAndGoes) {
  ScoreCounter::AddScore(100, {3, 4});
  std::vector<ScoreTextObject*> labels = Active().FindAll<ScoreTextObject>();
  ASSERT_EQ(labels.size(), 1u);
  engine::Transform& label = labels[0]->transform();
  EXPECT_EQ(label.position(), (engine::Vec3{3, 4, 0}));
  // The label starts almost at nothing and grows to full size while it rises.
  EXPECT_FLOAT_EQ(label.localScale().x, 0.001f);
  Steps(12);  // 0.24 s: popped up and risen by 1
  EXPECT_NEAR(label.position().y, 5, 0.01f);
  EXPECT_NEAR(label.position().x, 3, 0.01f);
  EXPECT_NEAR(label.localScale().x, 1, 0.01f);
  Steps(40);  // 1.04 s: shrinking
  EXPECT_EQ(Labels().size(), 1u);
  Steps(10);  // 1.24 s
  // 62 steps in all; the label has removed itself by then.
  EXPECT_TRUE(Labels().empty());
}

}  // namespace
}  // namespace game::testing
