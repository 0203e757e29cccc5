// DailyGiftManager: once per calendar day the main menu pays a gift of
// money and shows the week's seven gifts, today's pulsing and the others
// greyed. Consecutive days walk the streak 0 … 6 and start over; a missed
// day starts it again at day 0.
//
// Wiring: the menu calls LoadGiftMenu when it comes up; today's button in
// the window calls CloseMenu. `giftMenu` is the window of
// assets/templates/DailyGift.json: its first seven children are the days
// in order (a title may follow), each with
// an Image and a Button, its child 1 a Text with the amount (days 5 and 6
// with a second Text as that label's child 0).
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace game {

class DailyGiftManager : public engine::Component {
 public:
  static constexpr int kDays = 7;

  engine::Ref<engine::GameObject> giftMenu;
  std::vector<int> rewards;
  bool isClosing = false;

  static inline engine::Ref<DailyGiftManager> Instance;

  void Describe(engine::Fields& f) override {
    f("giftMenu", giftMenu);
    f("rewards", rewards);
    f("isClosing", isClosing);
  }
  void CheckContent(std::vector<std::string>& problems) const override;

  void OnCreate() override;
  void LoadGiftMenu();
  void CloseMenu();

 private:
  engine::Routine LoadCooldown();
  int GetCurrentDay();
  void SetupMenu(int currentDay);
  engine::Routine Close();
  void Pulse(engine::Transform& label);
  int Reward(int day) const;

  std::vector<engine::Tween> pulses_;  // endless: killed before the window goes
};

}  // namespace game
