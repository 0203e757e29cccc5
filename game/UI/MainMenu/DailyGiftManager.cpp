/*
 * Keeps the gift streak in the settings store as the last paid date and its day number.
 * LoadGiftMenu starts a routine that waits briefly and calls GetCurrentDay, which picks the day,
 * pays it and records it in one step; SetupMenu then fills and unfolds the window, unless the
 * answer was -1. CloseMenu runs the way back: it folds the window, ends the pulses SetupMenu
 * started and destroys the window.
 */
#include "game/UI/MainMenu/DailyGiftManager.h"

#include "engine/content/Statics.h"
#include "engine/core/LocalDate.h"
#include "engine/core/Registration.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/SavesManager.h"

namespace game {

using engine::LocalDate;
using engine::SettingsStore;

namespace {
constexpr const char* kPrizeTime = "PrizeTime";
constexpr const char* kPrizeDay = "PrizeDay";
constexpr float kLoadDelay = 0.3f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseTime = 0.5f;
constexpr float kFoldedScale = 0.01f;
constexpr float kUnfoldTime = 0.2f;
constexpr int kLastDay = DailyGiftManager::kDays - 1;
constexpr int kFirstDoubleLabelDay = 5;  // days 5 and 6 show their amount twice
const engine::Rgba kGreyedOut{0.5f, 0.5f, 0.5f, 1};

// Gives null when the day has too few children, so callers test the result before using it.
engine::Text* LabelOf(engine::Transform& day) {
  if (day.childCount() < 2) return nullptr;
  return day.GetChild(1).gameObject().GetComponent<engine::Text>();
}
engine::Text* SecondLabelOf(engine::Text& label) {
  if (label.transform().childCount() < 1) return nullptr;
  return label.transform().GetChild(0).gameObject().GetComponent<engine::Text>();
}
}  // namespace

// Gathers as many problems as it can in one pass. Only a missing window or one with too few
// children ends it early, since the loop would then have no full week of days to look at.
void DailyGiftManager::CheckContent(std::vector<std::string>& problems) const {
  if (rewards.size() != kDays)
    problems.push_back("rewards holds " + std::to_string(rewards.size()) + " amounts; the week needs 7");
  engine::GameObject* menu = giftMenu.Get();
  if (!menu) {
    problems.push_back("giftMenu is empty");
    return;
  }
  if (menu->transform().childCount() < kDays) {
    problems.push_back("giftMenu has " + std::to_string(menu->transform().childCount()) +
                       " children; its first 7 are the days");
    return;
  }
  for (int i = 0; i < kDays; ++i) {
    engine::Transform& day = menu->transform().GetChild(i);
    const std::string where = "giftMenu day " + std::to_string(i) + " ('" + day.gameObject().name() + "')";
    if (!day.gameObject().GetComponent<engine::Image>() || !day.gameObject().GetComponent<engine::Button>())
      problems.push_back(where + " needs an Image and a Button");
    engine::Text* label = LabelOf(day);
    if (!label) problems.push_back(where + " needs a Text on its child 1");
    else if (i >= kFirstDoubleLabelDay && !SecondLabelOf(*label))
      problems.push_back(where + ": its label needs a Text on its child 0");
  }
}

void DailyGiftManager::OnCreate() {
  Instance = this;
  // The flag is a described field too, so it is cleared here; left true, it would make CloseMenu
  // return at once.
  isClosing = false;
}

void DailyGiftManager::LoadGiftMenu() { StartRoutine(LoadCooldown()); }

engine::Routine DailyGiftManager::LoadCooldown() {
  co_await engine::WaitSeconds(kLoadDelay);
  // This call also pays the gift. A second call on the same day gets -1, so the window opens once
  // a day at most.
  const int day = GetCurrentDay();
  if (day != -1) SetupMenu(day);
}

int DailyGiftManager::GetCurrentDay() {
  auto& store = SettingsStore::Current();
  // Whole calendar days: local midnight to local midnight is one day even
  // across a daylight-saving change, so no gift is skipped or paid twice.
  const LocalDate today = LocalDate::Now().DatePart();
  // A date that cannot be parsed counts as yesterday. Together with the default day of -1, a first
  // run has elapsed 1 and previous -1, and so starts at day 0.
  const LocalDate last = LocalDate::Parse(store.GetString(kPrizeTime, "")).value_or(today.AddDays(-1));
  const int previous = store.GetInt(kPrizeDay, -1);
  const double elapsed = LocalDate::DaysBetween(last, today);
  // 0 means today is already paid; a stored date ahead of today gives a negative number and pays
  // nothing either.
  if (elapsed < 1) return -1;
  // A stored day outside the streak (damaged or from another version)
  // starts it over rather than indexing past the week.
  const bool continues = elapsed == 1 && previous >= -1 && previous < kLastDay;
  // Paid yesterday as day 3, today is day 4; paid yesterday as day 6, the week is over and day 0
  // follows; paid two days ago, the streak is broken and day 0 follows too.
  const int day = continues ? previous + 1 : 0;
  // Paid and recorded together, so a crash between them neither loses the
  // gift nor pays it twice.
  store.Transaction([&] {
    // SetMoney writes to the same settings store, so the money belongs to this transaction along
    // with the date and the day.
    SavesManager::SetMoney(engine::SaturatingAdd(SavesManager::Money(), Reward(day)));
    store.SetString(kPrizeTime, today.ToString());
    store.SetInt(kPrizeDay, day);
  });
  return day;
}

int DailyGiftManager::Reward(int day) const {
  // A day that has no entry in rewards pays 0, yet GetCurrentDay still records it and the streak
  // goes on.
  return day >= 0 && day < static_cast<int>(rewards.size()) ? rewards[static_cast<size_t>(day)] : 0;
}

void DailyGiftManager::SetupMenu(int currentDay) {
  engine::GameObject* menu = giftMenu.Get();
  if (!menu) return;
  for (int i = 0; i < kDays && i < menu->transform().childCount(); ++i) {
    engine::Transform& day = menu->transform().GetChild(i);
    engine::Text* label = LabelOf(day);
    engine::Text* second = label && i >= kFirstDoubleLabelDay ? SecondLabelOf(*label) : nullptr;
    const std::string amount = "$" + std::to_string(Reward(i));
    if (label) label->SetText(amount);
    if (second) second->SetText(amount);
    if (i == currentDay) {
      if (label) Pulse(label->transform());
      if (second) Pulse(second->transform());
      // Today's entry skips the greying below, so its button stays usable and can close the
      // window.
      continue;
    }
    if (auto* image = day.gameObject().GetComponent<engine::Image>()) image->SetColor(kGreyedOut);
    if (auto* button = day.gameObject().GetComponent<engine::Button>()) button->SetInteractable(false);
  }
  menu->SetActive(true);
  // The small scale is set before the tween starts, so the window grows from 0.01 to 1 in 0.2
  // seconds.
  menu->transform().SetLocalScale({kFoldedScale, kFoldedScale, kFoldedScale});
  engine::Tweens::Scale(menu->transform(), 1.0f, kUnfoldTime).SetEase(engine::Ease::Flash);
}

void DailyGiftManager::Pulse(engine::Transform& label) {
  // With -1 loops the label swings between its own scale and 1.2 without end, so the tween is kept
  // for Close to kill.
  pulses_.push_back(engine::Tweens::Scale(label, kPulseScale, kPulseTime).SetLoops(-1, engine::LoopType::Yoyo));
}

void DailyGiftManager::CloseMenu() {
  // A second click while the window folds stops here; otherwise two Close routines would work on
  // the same window.
  if (isClosing) return;
  isClosing = true;
  StartRoutine(Close());
}

engine::Routine DailyGiftManager::Close() {
  engine::GameObject* menu = giftMenu.Get();
  if (!menu) co_return;
  // Ends an unfolding that is still running, so that it does not work against the folding below.
  engine::Tweens::Kill(menu->transform());
  co_await engine::Tweens::Scale(menu->transform(), kFoldedScale, kUnfoldTime).SetEase(engine::Ease::Flash);
  // This comes before the window is looked up again, so the pulses end even when the window went
  // away during the wait.
  for (engine::Tween& pulse : pulses_) pulse.Kill();
  pulses_.clear();
  menu = giftMenu.Get();  // the wait may have outlived it
  if (!menu) co_return;
  menu->SetActive(false);
  scene().Destroy(*menu);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<DailyGiftManager>("DailyGiftManager", [](engine::Operations<DailyGiftManager>& ops) {
    ops("LoadGiftMenu", &DailyGiftManager::LoadGiftMenu);
    ops("CloseMenu", &DailyGiftManager::CloseMenu);
  });
  engine::Statics::Register("DailyGiftManager.Instance", DailyGiftManager::Instance);
});
}  // namespace

}  // namespace game
