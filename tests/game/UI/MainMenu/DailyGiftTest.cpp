// The daily gift: which streak day a visit pays (by calendar day), the
// money, the stored day and date, the window's pulses and greyed days, and
// closing it.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/LocalDate.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/DailyGiftManager.h"
#include "tests/game/GameWorld.h"

using namespace game;
using engine::LocalDate;

namespace {

// Drives the gift from the stored day and date through to the money, the new record and the
// window. The tests write the store first, because a visit reads it to decide what to pay, then
// load the menu, ask for the gift and wait. Later tests look at the pulsing labels, at closing the
// window and at a balance near the limit. These amounts repeat the "rewards" list in the scene
// text below, and the two must stay equal for the checks to hold.
const int kRewards[] = {10, 20, 30, 40, 50, 60, 70};

// The window: seven days, each an image and a button with an icon and the
// amount; days 5 and 6 show the amount a second time under their label.
std::string GiftMenu() {
  std::string days;
  for (int i = 0; i < 7; ++i) {
    const std::string second =
        i > 4 ? R"(, "children": [ { "name": "Again", "components": [ { "type": "Text" } ] } ])" : "";
    days += std::string(i ? "," : "") + R"({ "name": "Day)" + std::to_string(i) + R"(",
        "components": [ { "type": "Image" }, { "type": "Button" } ],
        "children": [ { "name": "Icon" }, { "name": "Amount", "components": [ { "type": "Text" } ])" +
            second + " } ] }";
  }
  return R"({ "scene": "MainMenu", "objects": [
    { "id": "gift", "name": "Gift", "active": false, "children": [ )" +
         days + R"( ] },
    { "name": "Gifts", "components": [ { "type": "DailyGiftManager", "giftMenu": "#gift",
      "rewards": [10, 20, 30, 40, 50, 60, 70] } ] } ] })";
}

class DailyGiftTest : public game::testing::GameWorld {
 protected:
  // The time of day is dropped, so the result compares equal to a stored calendar date.
  static LocalDate Today() { return LocalDate::Now().DatePart(); }
  // Opens the menu, asks for the gift and waits out its 0.3 s.
  void Visit() {
    Load(GiftMenu());
    Steps(1);
    Get<DailyGiftManager>("Gifts").LoadGiftMenu();
    // 16 steps of 0.02 s make 0.32 s, just past the delay.
    Steps(16);
  }
  static engine::Transform& Day(int i) { return *Object("Gift").transform().Find("Day" + std::to_string(i)); }
  static engine::Transform& Label(int i) { return *Day(i).Find("Amount"); }
  // A closed window leaves no object of this name, so the count is checked before the object is
  // looked up.
  static bool WindowShown() { return Named("Gift") == 1 && Object("Gift").activeSelf(); }
};

TEST_F(DailyGiftTest, EachCalendarDayPaysTheNextDayOfTheStreak) {
  struct Case {
    const char* what;
    std::optional<int> prizeDay;      // none: the key is missing
    std::optional<int> daysAgo;       // none: the key is missing
    const char* prizeTime = nullptr;  // stored text instead of a date
    int paid;                         // −1: nothing today
  };
  const Case cases[] = {
      {"empty store: day 0", {}, {}, nullptr, 0},
      {"same day again: nothing", 2, 0, nullptr, -1},
      {"next day after day 2: day 3", 2, 1, nullptr, 3},
      {"next day after day 5: day 6", 5, 1, nullptr, 6},
      {"next day after day 6: day 0", 6, 1, nullptr, 0},
      {"two days after day 3: day 0", 3, 2, nullptr, 0},
      {"a month after day 1: day 0", 1, 31, nullptr, 0},
      {"a stored date in the future: nothing", 4, -1, nullptr, -1},
      {"unreadable date counts as yesterday", 2, {}, "next tuesday", 3},
      {"a stored day past the week restarts at 0", 9, 1, nullptr, 0},
      {"a stored day below -1 restarts at 0", -7, 1, nullptr, 0},
      {"-1 the next day: day 0", -1, 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store; keys left by an earlier row would spoil those that need a key
    // missing.
    Store().DeleteAll();
    Store().SetInt("Money", 1000);
    if (c.prizeDay) Store().SetInt("PrizeDay", *c.prizeDay);
    // The sign is turned: 31 stores a date 31 days back, and -1 stores tomorrow.
    if (c.daysAgo) Store().SetString("PrizeTime", Today().AddDays(-*c.daysAgo).ToString());
    if (c.prizeTime) Store().SetString("PrizeTime", c.prizeTime);
    // Kept as text, so a row that pays nothing can show the date was left untouched, even when it
    // is unreadable or missing.
    const std::string storedTime = Store().GetString("PrizeTime", "");
    Visit();
    if (c.paid < 0) {
      EXPECT_EQ(Store().GetInt("Money"), 1000);
      EXPECT_EQ(Store().GetInt("PrizeDay", -1), c.prizeDay.value_or(-1));
      EXPECT_EQ(Store().GetString("PrizeTime", ""), storedTime);
      EXPECT_FALSE(WindowShown());
      continue;
    }
    // For example, stored day 2 from yesterday pays day 3, giving 1000 + 40 = 1040; stored day 6
    // wraps to day 0, giving 1010.
    EXPECT_EQ(Store().GetInt("Money"), 1000 + kRewards[c.paid]);
    EXPECT_EQ(Store().GetInt("PrizeDay"), c.paid);
    EXPECT_EQ(Store().GetString("PrizeTime"), Today().ToString());
    ASSERT_TRUE(WindowShown());
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Label(i).gameObject().GetComponent<engine::Text>()->text, "$" + std::to_string(kRewards[i]));
      const bool today = i == c.paid;
      // Exactly one button stays usable, the paid day's; the other six are locked and their images
      // darkened to half.
      EXPECT_EQ(Day(i).gameObject().GetComponent<engine::Button>()->interactable, today) << "day " << i;
      const engine::Rgba colour = Day(i).gameObject().GetComponent<engine::Image>()->color;
      EXPECT_FLOAT_EQ(colour.r, today ? 1.0f : 0.5f) << "day " << i;
    }
    // A second ask the same visit pays nothing more.
    Get<DailyGiftManager>("Gifts").LoadGiftMenu();
    // Waits as long as the first visit did, so a second payment would have time to arrive.
    Steps(16);
    EXPECT_EQ(Store().GetInt("Money"), 1000 + kRewards[c.paid]);
  }
}

TEST_F(DailyGiftTest, TodaysLabelsPulseAndOnlyTheirs) {
  for (int day : {2, 5, 6}) {
    SCOPED_TRACE(day);
    Store().DeleteAll();
    // Yesterday's date with the day before makes the visit pay `day`. Day 2 has one label, while 5
    // and 6 have two.
    Store().SetInt("PrizeDay", day - 1);
    Store().SetString("PrizeTime", Today().AddDays(-1).ToString());
    Visit();
    Steps(10);  // 0.2 s into a 0.5 s pulse
    for (int i = 0; i < 7; ++i) {
      // Comparing the two truth values checks both directions: the paid day's label has grown and
      // the other six have not.
      EXPECT_EQ(Label(i).localScale().x > 1.05f, i == day) << "label of day " << i;
      if (i > 4) {
        // The second label is a child of the first, but localScale leaves out the parent's, so
        // this sees only the label's own pulse.
        EXPECT_EQ(Label(i).Find("Again")->localScale().x > 1.05f, i == day) << "second label of day " << i;
        EXPECT_EQ(Label(i).Find("Again")->gameObject().GetComponent<engine::Text>()->text,
                  "$" + std::to_string(kRewards[i]));
      }
    }
    EXPECT_FLOAT_EQ(Object("Gift").transform().localScale().x, 1) << "the window has unfolded";
  }
}

TEST_F(DailyGiftTest, ClosingTwiceClosesOnceAndLeavesNoPulseRunning) {
  Visit();
  ASSERT_TRUE(WindowShown());
  auto& gifts = Get<DailyGiftManager>("Gifts");
  gifts.CloseMenu();
  // 0.1 s in, the window is still folding, so the next call lands in the middle of a close.
  Steps(5);
  gifts.CloseMenu();  // while it folds
  EXPECT_TRUE(gifts.isClosing);
  // The window must be gone 0.3 s after the first call, whatever the second one did.
  Steps(10);
  EXPECT_EQ(Named("Gift"), 0);
  // A pulse that outlived its window would still be counted here.
  EXPECT_EQ(engine::SceneManager::activeScene()->Service<engine::TweenRunner>().activeCount(), 0);
  gifts.CloseMenu();  // after it went
  Steps(5);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(DailyGiftTest, TheGiftStopsAtTheLargestBalance) {
  // The smallest reward is 10, so any paid day would pass INT_MAX by at least 5, and a plain int
  // sum would overflow.
  Store().SetInt("Money", INT_MAX - 5);
  Visit();
  EXPECT_EQ(Store().GetInt("Money"), INT_MAX);
}

}  // namespace
