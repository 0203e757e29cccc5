// The shop's three sections: browsing, buying, upgrading, switching,
// unlocking and packs, with their texts, sounds and saves, on a small main
// menu whose sections sell hand-made items.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/storage/AnalyticsClient.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/BulletSection.h"
#include "game/UI/MainMenu/PercsSection.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "tests/game/GameWorld.h"

using namespace game;
using game::testing::GameWorld;

namespace {

// Stands in for the analytics client and keeps each reported upgrade as a pair of name and level.
// Started and finished games are dropped, since the shop tests only look at upgrades.
class UpgradeRecorder : public engine::AnalyticsClient {
 public:
  // Refers to the fixture's vector and doesn't own it, so the list stays readable while the client
  // itself is owned by AnalyticsClient. The vector must outlive the recorder.
  std::vector<std::pair<std::string, int>>& upgrades;
  explicit UpgradeRecorder(std::vector<std::pair<std::string, int>>& into) : upgrades(into) {}
  void GameStarted(int) override {}
  void GameFinished(bool, float, int) override {}
  void Upgrade(const std::string& name, int level) override { upgrades.emplace_back(name, level); }
};

// The labels and sound links of a section whose labels are named
// "<prefix>.Name", "<prefix>.Price" and so on.
std::string Labels(const std::string& p) {
  // Every object written here ends with a comma, so the result can only stand before another
  // object in the scene's list.
  std::string out;
  for (const char* label : {"Name", "Description", "Price", "Action", "Old", "New", "Switch", "Count"})
    out += R"({ "id": ")" + p + label + R"(", "name": ")" + p + "." + label +
           R"(", "components": [ { "type": "Text" } ] },)";
  // The old and new values sit under a CanvasGroup instead of a Text, because the tests read its
  // alpha to see whether they are shown.
  out += R"({ "id": ")" + p + R"(Info", "name": ")" + p + R"(.Info", "components": [ { "type": "CanvasGroup" } ] },)";
  return out;
}
// Returns members without a comma at either end; the caller writes the one before further members.
// References use ids, which have no dot ("#AName"), while the tests look objects up by name, which
// has one ("A.Name"). Both must keep the prefix in step with Labels.
std::string Links(const std::string& p) {
  return R"("nameText": "#)" + p + R"(Name", "descriptionText": "#)" + p + R"(Description", "priceText": "#)" + p +
         R"(Price", "actionText": "#)" + p + R"(Action", "oldValueText": "#)" + p + R"(Old", "newValueText": "#)" + p +
         R"(New", "upgradeInfoGroup": "#)" + p + R"(Info", "successSound": "#ok", "failSound": "#no",
         "upperPosition": [0, 100, 0], "activePosition": [0, 0, 0], "lowerPosition": [0, -100, 0], "movementSpeed": 0.2)";
}

std::string MainMenu() {
  // The tests count on these numbers. In the armory and the perks the next price stands one entry
  // past the level: Rifle at level 0 asks 300 from entry 1, and at level 1 asks 500 from entry 2.
  // A bullet's unlock price stands in entry 0, so Ricochet at level 0 asks 200. Packs are priced
  // by priceList instead.
  return R"({ "scene": "MainMenu", "objects": [
  { "id": "ok", "name": "Success", "components": [ { "type": "AudioSource", "clip": "@audio/ui_success.wav", "playOnAwake": false } ] },
  { "id": "no", "name": "Failure", "components": [ { "type": "AudioSource", "clip": "@audio/ui_failure.wav", "playOnAwake": false } ] },
  { "id": "money", "name": "MoneyLabel", "components": [ { "type": "Text" } ] },
  { "id": "pic0", "name": "Pic0" }, { "id": "pic1", "name": "Pic1" }, { "id": "pic2", "name": "Pic2" }, { "id": "pic3", "name": "Pic3" },
  )" + Labels("A") +
         Labels("P") + Labels("B") +
         R"(
  { "id": "armory", "name": "Armory", "components": [ { "type": "UpgradesSection", )" +
         Links("A") +
         R"(, "upgradeItems": [
      { "name": "Hands", "itemSprite": "#pic0", "level": 1,
        "upgrades": [ { "price": 0, "stat": 0 }, { "price": 0, "stat": 0 }, { "price": 10, "stat": 1 } ] },
      { "name": "Pistol", "itemSprite": "#pic1", "level": 0, "upgrades": [ { "price": 0, "stat": 0 }, { "price": 100, "stat": 8 } ] },
      { "name": "Rifle", "itemSprite": "#pic2", "description": "Long.", "level": 0,
        "upgrades": [ { "price": 0, "stat": 0 }, { "price": 300, "stat": 20 }, { "price": 500, "stat": 30.5 } ] },
      { "name": "Knife", "itemSprite": "#pic3", "level": 0, "upgrades": [ { "price": 0, "stat": 0 }, { "price": 50, "stat": 0 } ] } ] } ] },
  { "id": "percs", "name": "Percs", "components": [ { "type": "PercsSection", )" +
         Links("P") + R"(, "selectButtonText": "#PSwitch", "upgradeItems": [
      { "name": "Speed", "isEnabled": true, "level": 0, "upgrades": [ { "price": 0, "stat": 5 }, { "price": 40, "stat": 5.5 } ] },
      { "name": "Vest", "isEnabled": false, "level": 1, "upgrades": [ { "price": 0, "stat": 1 }, { "price": 9, "stat": 2 } ] } ] } ] },
  { "id": "bullets", "name": "Bullets", "components": [ { "type": "BulletSection", )" +
         Links("B") + R"(, "countText": "#BCount", "priceList": [50, 70], "bulletsCount": [0, 5], "upgradeItems": [
      { "name": "Ricochet", "level": 0, "upgrades": [ { "price": 200, "stat": 0 }, { "price": 0, "stat": 0 } ] },
      { "name": "Piercing", "level": 1, "upgrades": [ { "price": 300, "stat": 0 }, { "price": 0, "stat": 0 } ] } ] } ] },
  { "name": "Saves", "components": [ { "type": "SavesManager", "moneyTextObjects": ["#money"],
      "armorySection": "#armory", "percsSection": "#percs", "bulletSection": "#bullets" } ] }
] })";
}

// Each test opens a fresh menu with a chosen balance, presses a section's buttons by calling its
// methods, and then compares labels, sounds, the balance, the stored record and the reported
// upgrades.
class ShopSectionTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // Follows the base SetUp so that this recorder is the current client by the time a test loads
    // its menu.
    engine::AnalyticsClient::SetCurrent(std::make_unique<UpgradeRecorder>(upgrades));
    Store().SetInt("Tutorial", 1);
  }
  // The recorder refers to a member of this fixture, so it has to be dropped before the fixture is
  // destroyed. The world goes first, while a client is still in place.
  void TearDown() override {
    GameWorld::TearDown();
    engine::AnalyticsClient::SetCurrent(nullptr);
  }

  // The main menu after its first frame, with `money` and the shop's sounds quiet.
  void Open(int money) {
    // The balance is stored before the scene loads, so the menu starts with it. The closing
    // Heard() throws its answer away; it is called only to stop both sources.
    Store().SetInt("Money", money);
    Load(MainMenu());
    RunFrames(1);
    Heard();
  }
  static std::string Label(const std::string& name) { return Get<engine::Text>(name).text; }
  static float InfoAlpha(const std::string& p) { return Get<engine::CanvasGroup>(p + ".Info").alpha; }
  // "success", "failure" or "none": the sound the last action made.
  static std::string Heard() {
    // Reading uses up the answer: both sources are stopped afterwards, so the next call reports
    // only what has played since. Two calls after one action give the sound first and then "none".
    // If both sources play the answer is "both", which matches no expectation here.
    auto& ok = Get<engine::AudioSource>("Success");
    auto& no = Get<engine::AudioSource>("Failure");
    std::string heard = ok.isPlaying() && no.isPlaying() ? "both"
                        : ok.isPlaying()                 ? "success"
                        : no.isPlaying()                 ? "failure"
                                                         : "none";
    ok.Stop();
    no.Stop();
    return heard;
  }
  // Parses the record from the store, not the one in memory, so a check on it proves that a save
  // took place. Text that can't be read fails the test here.
  static UpgradeSaves Stored() {
    UpgradeSaves stored;
    EXPECT_TRUE(engine::Json::Read(Store().GetString("Upgrades"), stored));
    return stored;
  }
  static UpgradesSection& Armory() { return Get<UpgradesSection>("Armory"); }
  static PercsSection& Percs() { return Get<PercsSection>("Percs"); }
  static BulletSection& Bullets() { return Get<BulletSection>("Bullets"); }

  // Grows through the whole test, also across several menus opened in one loop, so a check at the
  // end covers every case before it.
  std::vector<std::pair<std::string, int>> upgrades;
};

// Starts with exactly the rifle's price, so the comparison must let an equal balance through. The
// purchase leaves 0, which then makes the next press a refusal.
TEST_F(ShopSectionTest, ArmoryBuysAtExactlyThePriceThenOffersTheUpgrade) {
  Open(300);
  Armory().ChangeItem(1);
  Armory().ChangeItem(1);
  EXPECT_EQ(Label("A.Name"), "Rifle");
  EXPECT_EQ(Label("A.Description"), "Long.");
  EXPECT_EQ(Label("A.Action"), "BUY");
  EXPECT_EQ(Label("A.Price"), "Price 300$");
  EXPECT_EQ(InfoAlpha("A"), 0);

  // Level 0 becomes 1 and 300 - 300 leaves 0. The panel then moves on by one entry: price 500 from
  // entry 2, old value 20 from entry 1 and new value 30.5 from entry 2.
  Armory().UpgradeButton();
  EXPECT_EQ(Heard(), "success");
  EXPECT_EQ(Armory().upgradeItems[2].level, 1);
  EXPECT_EQ(SavesManager::Money(), 0);
  EXPECT_EQ(Label("MoneyLabel"), "0$");
  EXPECT_EQ(Stored().armoryUpgradeItems.at(2).level, 1) << "bought is saved";
  EXPECT_EQ(Label("A.Action"), "UPGRADE");
  EXPECT_EQ(Label("A.Price"), "Price 500$");
  EXPECT_EQ(InfoAlpha("A"), 1);
  EXPECT_EQ(Label("A.Old"), "20");
  EXPECT_EQ(Label("A.New"), "30.5");
  // The level reported is the one reached, 1, not the one left.
  EXPECT_EQ(upgrades, (std::vector<std::pair<std::string, int>>{{"Rifle", 1}}));

  // 0 left, 500 asked: refused, nothing changes.
  Armory().UpgradeButton();
  EXPECT_EQ(Heard(), "failure");
  EXPECT_EQ(Armory().upgradeItems[2].level, 1);
  EXPECT_EQ(SavesManager::Money(), 0);
}

// Covers both reasons for "MAX": no entry left after the current level, and item 0, which shows it
// even though Hands at level 1 still has an entry priced 10.
TEST_F(ShopSectionTest, UpgradeButtonRefusesAtTheLastLevelAndItemZeroShowsMax) {
  struct Case {
    const char* what;
    int steps;  // ChangeItem(+1) presses from item 0
    int money;
    const char* action;
    const char* heard;
    int levelAfter;
  };
  const Case cases[] = {
      {"item 0 bought, with a level left, is never offered", 0, 1000, "MAX", "failure", 1},
      {"a bought item at its last level", 1, 1000, "MAX", "failure", 1},
      {"one short of the price", 3, 49, "BUY", "failure", 0},
      {"exactly the price", 3, 50, "BUY", "success", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case's purchase and balance are still in the store, so it is emptied before the
    // menu opens again. That also removes the Tutorial key from SetUp, which is why it is set once
    // more.
    Store().DeleteAll();
    Store().SetInt("Tutorial", 1);
    Open(c.money);
    if (c.steps == 1) {
      // Written straight into the item, so nothing is paid and no sound plays. The pistol has two
      // entries, which makes level 1 its last. The step in the loop below then shows it.
      Armory().upgradeItems[1].level = 1;
      Armory().ChangeItem(0);
    }
    for (int i = 0; i < c.steps; ++i) Armory().ChangeItem(1);
    EXPECT_EQ(Label("A.Action"), c.action);
    // At "MAX" the price label has to be empty, since there is nothing left to pay for.
    if (std::string(c.action) == "MAX") {
      EXPECT_EQ(Label("A.Price"), "");
    }
    Armory().UpgradeButton();
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(Armory().currentItem()->level, c.levelAfter);
  }
}

// The start weapon is stored as the item's index in the armory: 1 for the pistol, 0 for Hands.
TEST_F(ShopSectionTest, SelectingTheStartWeaponNeedsItBought) {
  Open(0);
  Armory().ChangeItem(1);
  Armory().SelectItem();
  EXPECT_EQ(Heard(), "failure");
  EXPECT_EQ(SavesManager::UpgradeSaves.startWeapon, 0);
  // Raising the level by hand is enough to turn the same press from a refusal into a choice, so
  // ownership is judged by level and not by a past purchase.
  Armory().upgradeItems[1].level = 1;
  Armory().SelectItem();
  EXPECT_EQ(Heard(), "success");
  EXPECT_EQ(Stored().startWeapon, 1);
  Armory().ChangeItem(-1);
  Armory().SelectItem();
  EXPECT_EQ(Heard(), "success") << "item 0, starting without a weapon, is always owned";
  EXPECT_EQ(Stored().startWeapon, 0);
  // The bullet section chooses no start weapon.
  Bullets().ChangeItem(1);
  // Neither sound plays, not even the refusal, and the 0 stored just before is still there.
  Bullets().SelectItem();
  EXPECT_EQ(Heard(), "none");
  EXPECT_EQ(Stored().startWeapon, 0);
}

// Pictures rest at one of three heights: 100 once passed, 0 when current, -100 while still to
// come. One step forward therefore moves Pic0 from 0 to 100 and Pic1 from -100 to 0.
TEST_F(ShopSectionTest, ChangeItemAtTheEndsChangesNothingAndMovesThePictures) {
  Open(0);
  auto& pic0 = Object("Pic0").transform();
  auto& pic1 = Object("Pic1").transform();
  RunFrames(30);  // the start tweens are over
  EXPECT_FLOAT_EQ(pic0.localPosition().y, 0);
  EXPECT_FLOAT_EQ(pic1.localPosition().y, -100);

  // A marker no item is called. Had the refused step redrawn the panel, the item's name would have
  // replaced it.
  Get<engine::Text>("A.Name").SetText("untouched");
  Armory().ChangeItem(-1);
  EXPECT_EQ(Armory().currentIndex, 0);
  EXPECT_EQ(Label("A.Name"), "untouched") << "not even the panel";

  Armory().ChangeItem(1);
  RunFrames(30);
  EXPECT_FLOAT_EQ(pic0.localPosition().y, 100);
  EXPECT_FLOAT_EQ(pic1.localPosition().y, 0);
  // From index 1, two of the five steps reach the last item, 3, and the other three are refused
  // there.
  for (int i = 0; i < 5; ++i) Armory().ChangeItem(1);
  EXPECT_EQ(Armory().currentIndex, 3);
  Get<engine::Text>("A.Name").SetText("untouched");
  Armory().ChangeItem(1);
  EXPECT_EQ(Armory().currentIndex, 3);
  EXPECT_EQ(Label("A.Name"), "untouched");
}

// The switch label names what a press will do, not the present state: an enabled perk shows
// "DISABLE".
TEST_F(ShopSectionTest, PerkSwitchTwiceReturnsAndSavesEachTime) {
  Open(40);
  EXPECT_EQ(Label("P.Switch"), "DISABLE");
  EXPECT_EQ(Label("P.Action"), "UPGRADE") << "perks have no buying step";
  EXPECT_EQ(Label("P.Price"), "Price 40$");
  EXPECT_EQ(InfoAlpha("P"), 1);
  EXPECT_EQ(Label("P.Old"), "5");
  EXPECT_EQ(Label("P.New"), "5.5");

  Percs().SelectItem();
  EXPECT_FALSE(Percs().upgradeItems[0].isEnabled);
  EXPECT_EQ(Label("P.Switch"), "ENABLE");
  EXPECT_FALSE(Stored().percsUpgradeItems.at(0).isEnabled);
  // Overwrites the record saved by the first switch. Without this, the check below couldn't tell a
  // second save from the first.
  Store().SetString("Upgrades", "");
  Percs().SelectItem();
  EXPECT_TRUE(Percs().upgradeItems[0].isEnabled);
  EXPECT_EQ(Label("P.Switch"), "DISABLE");
  EXPECT_TRUE(Stored().percsUpgradeItems.at(0).isEnabled) << "saved again";
  EXPECT_EQ(Heard(), "none");

  // Pays the 40 of entry 1, the last one, so the label turns to "MAX" and PerkStat gives that
  // entry's 5.5.
  Percs().UpgradeButton();
  EXPECT_EQ(Heard(), "success");
  EXPECT_EQ(SavesManager::Money(), 0);
  EXPECT_EQ(Label("P.Action"), "MAX");
  EXPECT_FLOAT_EQ(SavesManager::PerkStat(0), 5.5f);

  // The next perk is off at its last level: its label offers to switch it on.
  Percs().ChangeItem(1);
  EXPECT_EQ(Label("P.Switch"), "ENABLE");
  EXPECT_EQ(Label("P.Action"), "MAX");
  EXPECT_EQ(InfoAlpha("P"), 0);
}

// One button does two jobs. At level 0 it unlocks the bullet for its upgrade price; at level 1 it
// sells ten rounds for the price in priceList, so 5 rounds become 15 for 70.
TEST_F(ShopSectionTest, BulletsUnlockOnceThenSellPacks) {
  struct Case {
    const char* what;
    int item;
    int money;
    const char* heard;
    int level;
    int count;
    int moneyAfter;
  };
  const Case cases[] = {
      {"unlock short of the price", 0, 150, "failure", 0, 0, 150},
      {"unlock at the price gives no rounds", 0, 200, "success", 1, 0, 0},
      {"a pack one short", 1, 69, "failure", 1, 5, 69},
      {"a pack at the price", 1, 70, "success", 1, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    Store().SetInt("Tutorial", 1);
    Open(c.money);
    if (c.item == 1) Bullets().ChangeItem(1);
    // Clears away any earlier record, so what Stored() reads below was written by this press, also
    // when the press was refused.
    Store().SetString("Upgrades", "");
    Bullets().UpgradeButton();
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(Bullets().upgradeItems[static_cast<size_t>(c.item)].level, c.level);
    EXPECT_EQ(Bullets().bulletsCount[static_cast<size_t>(c.item)], c.count);
    EXPECT_EQ(SavesManager::Money(), c.moneyAfter);
    EXPECT_EQ(Stored().bulletsCount.at(static_cast<size_t>(c.item)), c.count) << "saved, bought or not";
    if (c.level == 1) {
      // Once unlocked, the two labels change roles: the price moves to the action label, and the
      // price label tells the size of the pack.
      EXPECT_EQ(Label("B.Action"), c.item == 0 ? "50$" : "70$");
      EXPECT_EQ(Label("B.Price"), "Buy 10 bullets");
      EXPECT_EQ(Label("B.Count"), "You have " + std::to_string(c.count));
    } else {
      EXPECT_EQ(Label("B.Action"), "BUY");
      EXPECT_EQ(Label("B.Price"), "Price 200$");
      EXPECT_EQ(Label("B.Count"), "");
    }
  }
  // Four cases, one entry: only the paid unlock is reported. Refusals and packs are not.
  EXPECT_EQ(upgrades, (std::vector<std::pair<std::string, int>>{{"Ricochet", 1}}));
}

TEST_F(ShopSectionTest, MoneyAndStockStopAtTheEndsOfInt) {
  Open(INT_MAX);
  Bullets().ChangeItem(1);
  // Ten more rounds would pass INT_MAX by 7, so the stock is held at the limit. The pack still
  // costs the full 70 and counts as a success.
  Bullets().bulletsCount[1] = INT_MAX - 3;
  Bullets().UpgradeButton();
  EXPECT_EQ(Bullets().bulletsCount[1], INT_MAX) << "a pack at the limit";
  EXPECT_EQ(Heard(), "success");
  EXPECT_EQ(SavesManager::Money(), INT_MAX - 70);
  // A debt (a balance below the price) buys nothing and is kept as it is.
  SavesManager::SetMoney(INT_MIN);
  // Taking 70 from INT_MIN would overflow, so the refusal has to come before any subtraction.
  Bullets().UpgradeButton();
  EXPECT_EQ(Heard(), "failure");
  EXPECT_EQ(SavesManager::Money(), INT_MIN);
  EXPECT_EQ(Label("MoneyLabel"), std::to_string(INT_MIN) + "$");
}

}  // namespace
