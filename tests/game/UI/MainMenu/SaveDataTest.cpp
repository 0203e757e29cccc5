// The upgrade record: the perk stat lookup, its JSON text under "Upgrades",
// and how a level and the main menu cope with missing, damaged or
// mismatched records.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/Player/PlayerController.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/MainMenu/ShopCatalog.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

using namespace game;
using game::testing::GameWorld;

namespace {

// Entry i of the upgrades gets price 10 * i and stat `stats[i]`, so {0, 8} becomes {price 0, stat
// 0}, {price 10, stat 8}. The level is stored as given, without a range check, which lets the
// tests build records with level 9 or -2.
UpgradesItem Item(const std::string& name, bool on, int level, std::vector<float> stats) {
  UpgradesItem item;
  item.name = name;
  item.description = name + " text";
  item.isEnabled = on;
  item.level = level;
  for (size_t i = 0; i < stats.size(); ++i) item.upgrades.push_back({static_cast<int>(10 * i), stats[i]});
  return item;
}

// A main menu with three shop sections of two items each; `store` is what
// the settings store holds under "Upgrades" before it starts.
const char* const kMainMenu = R"({ "scene": "MainMenu", "objects": [
  { "id": "armory", "name": "Armory", "components": [ { "type": "UpgradesSection", "upgradeItems": [
      { "name": "Hands", "level": 1, "upgrades": [ { "price": 0, "stat": 0 } ] },
      { "name": "Pistol", "level": 0, "upgrades": [ { "price": 0, "stat": 0 }, { "price": 50, "stat": 8 } ] } ] } ] },
  { "id": "percs", "name": "Percs", "components": [ { "type": "PercsSection", "upgradeItems": [
      { "name": "Speed", "isEnabled": true, "level": 0, "upgrades": [ { "price": 0, "stat": 4 }, { "price": 9, "stat": 6 } ] },
      { "name": "Vest", "isEnabled": true, "level": 0, "upgrades": [ { "price": 0, "stat": 1 }, { "price": 9, "stat": 2 } ] } ] } ] },
  { "id": "bullets", "name": "Bullets", "components": [ { "type": "BulletSection", "bulletsCount": [0, 0], "upgradeItems": [
      { "name": "Ricochet", "level": 0, "upgrades": [ { "price": 9, "stat": 0 }, { "price": 0, "stat": 0 } ] },
      { "name": "Piercing", "level": 0, "upgrades": [ { "price": 9, "stat": 0 }, { "price": 0, "stat": 0 } ] } ] } ] },
  { "id": "money", "name": "MoneyLabel", "components": [ { "type": "Text", "text": "?" } ] },
  { "name": "Saves", "components": [ { "type": "SavesManager", "moneyTextObjects": ["#money"],
      "armorySection": "#armory", "percsSection": "#percs", "bulletSection": "#bullets" } ] }
] })";

// SetUp loads no scene, because what the store holds at load time is the thing under test: each
// test fills the store first and then loads a menu, a level or just the record.
class SaveDataTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    Store().SetInt("Tutorial", 1);  // the main menu stays in place
  }
  engine::Scene& LoadMainMenu() { return Load(kMainMenu); }
  // Percs and Bullets carry components of their own types but are reached here through the shared
  // UpgradesSection type, which is enough for items and selection. The bullet counts need
  // Get<BulletSection>.
  UpgradesSection& Section(const std::string& name) { return Get<UpgradesSection>(name); }
};

// Fills the static record directly instead of going through the store, so only the lookup is
// tested. PerkStat takes a perk's position in the list, not its name.
TEST_F(SaveDataTest, PerkStatLookup) {
  struct Case {
    const char* what;
    bool on;
    int level;
    float expected;
  };
  // The perk under test has stats {1, 2, 3, 4}, indexed by level. Level 3 reads 4, level 9 is held
  // to index 3 and also reads 4, and level -2 is held to index 0 and reads 1. Switched off, the
  // level is ignored and index 0 counts.
  const Case cases[] = {
      {"switched off at level 3 gives the base stat", false, 3, 1},
      {"switched on at level 3 gives level 3", true, 3, 4},
      {"switched on at level 0 gives the base stat", true, 0, 1},
      {"a stored level past the last entry reads the last one", true, 9, 4},
      {"a negative stored level reads the base", true, -2, 1},
  };
  for (const Case& c : cases) {
    SavesManager::UpgradeSaves = {};
    // Marks the record as holding lists, since they are filled by hand here and not by a load.
    SavesManager::UpgradeSaves.hasLists = true;
    SavesManager::UpgradeSaves.percsUpgradeItems = {Item("other", true, 1, {7, 8}),
                                                    Item("perk", c.on, c.level, {1, 2, 3, 4})};
    EXPECT_FLOAT_EQ(SavesManager::PerkStat(1), c.expected) << c.what;
    // The neighbour perk is on at level 1 of {7, 8}, so it must read 8 in every case, whatever the
    // perk beside it holds.
    EXPECT_FLOAT_EQ(SavesManager::PerkStat(0), 8) << c.what;
  }
  // A perk the (older, shorter) record lacks counts at the shop catalogue's
  // value — the vision perk 3 ships at 1, so enemies still see; an index
  // outside both lists reads nothing rather than past the end.
  EXPECT_FLOAT_EQ(SavesManager::PerkStat(3), 1);
  // Perk answers an index that neither list has with a null pointer, so its callers must check
  // before using the result. PerkStat does that itself and gives 0.
  EXPECT_EQ(SavesManager::Perk(40), nullptr);
  EXPECT_EQ(SavesManager::Perk(-1), nullptr);
  EXPECT_FLOAT_EQ(SavesManager::PerkStat(40), 0);
}

// Pins the stored text itself, not only the round trip: member order, compact form and number
// format are all checked, so renaming or reordering a member fails here even if reading and
// writing still agree.
TEST_F(SaveDataTest, RecordTextHasTheMembersInOrderWithoutIndentationAndReadsBack) {
  UpgradeSaves record;
  record.startWeapon = 2;
  record.armoryUpgradeItems = {Item("Pistol", false, 1, {0, 8})};
  record.percsUpgradeItems = {Item("Speed", true, 1, {4, 6.5f}), Item("Vest", false, 0, {1})};
  record.bulletsUpgradeItems = {Item("Ricochet", false, 1, {0, 0})};
  record.bulletsCount = {13};
  std::string text = engine::Json::Write(record);

  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_EQ(text.find(": "), std::string::npos) << text;
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(text.rfind("{\"startWeapon\":2,", 0), 0u) << text;
  size_t at = 0;
  for (const char* member : {"\"startWeapon\"", "\"armoryUpgradeItems\"", "\"percsUpgradeItems\"",
                             "\"bulletsUpgradeItems\"", "\"bulletsCount\":[13]"}) {
    // Each search begins where the previous member was found, so a member that exists but stands
    // too early is not found and the order is tested along with the presence.
    size_t found = text.find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " out of order in " << text;
    at = found;
  }
  // An item: itemSprite, name, description, isEnabled, level, upgrades of {price, stat}.
  size_t item = text.find("{\"itemSprite\":");
  ASSERT_NE(item, std::string::npos) << text;
  at = item;
  // Stats are floats and keep their decimal (8.0) even when whole, while prices are integers and
  // have none. The expected upgrades are what Item makes of {0, 8}.
  for (const char* member : {"\"name\":\"Pistol\"", "\"description\":\"Pistol text\"", "\"isEnabled\":false",
                             "\"level\":1", "\"upgrades\":[{\"price\":0,\"stat\":0.0},{\"price\":10,\"stat\":8.0}]"}) {
    size_t found = text.find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " out of order in " << text;
    at = found;
  }

  // Stored and read back by a level: every member comes back.
  StoreRecord(record);
  // Reads the text back into the static record, which is what the perk lookup works on.
  SavesManager::LoadInfo();
  const UpgradeSaves& back = SavesManager::UpgradeSaves;
  EXPECT_EQ(back.startWeapon, 2);
  ASSERT_EQ(back.percsUpgradeItems.size(), 2u);
  EXPECT_EQ(back.percsUpgradeItems[0].name, "Speed");
  EXPECT_TRUE(back.percsUpgradeItems[0].isEnabled);
  EXPECT_EQ(back.percsUpgradeItems[0].level, 1);
  EXPECT_FLOAT_EQ(back.percsUpgradeItems[0].upgrades[1].stat, 6.5f);
  EXPECT_EQ(back.armoryUpgradeItems.at(0).upgrades.at(1).price, 10);
  EXPECT_EQ(back.bulletsUpgradeItems.at(0).level, 1);
  EXPECT_EQ(back.bulletsCount, std::vector<int>{13});
  // Perk 0 was stored switched on at level 1 with stats {4, 6.5}, so the lookup gives 6.5 from the
  // record that was just loaded.
  EXPECT_FLOAT_EQ(SavesManager::PerkStat(0), 6.5f);
  // Written again, the text is the same.
  EXPECT_EQ(engine::Json::Write(back), text);
}

// With no usable record in the store or in memory, a level falls back to the whole catalogue
// instead of starting with empty lists.
TEST_F(SaveDataTest, LevelWithoutReadableRecordPlaysWithTheShopCatalogue) {
  const UpgradeSaves& catalogue = ShopCatalog::Default();
  // Code elsewhere addresses perks by fixed position, up to index 7 in the bandana test, so a
  // shorter catalogue would break those lookups.
  ASSERT_GE(catalogue.percsUpgradeItems.size(), 8u) << "the catalogue needs the eight perk items";
  ASSERT_EQ(catalogue.bulletsCount.size(), catalogue.bulletsUpgradeItems.size());
  for (const char* stored : {"", "{\"startWeapon\":1,\"armoryUpgradeItems\":[{\"name\":", "not json at all"}) {
    if (*stored) Store().SetString("Upgrades", stored);
    // The record in memory must be cleared on every pass: LoadInfo keeps a record that is already
    // there when the stored text can't be read, so a leftover would hide the fallback.
    SavesManager::UpgradeSaves = {};
    SavesManager::LoadInfo();
    const UpgradeSaves& record = SavesManager::UpgradeSaves;
    EXPECT_EQ(record.percsUpgradeItems.size(), catalogue.percsUpgradeItems.size()) << "stored: " << stored;
    EXPECT_EQ(record.bulletsCount.size(), catalogue.bulletsUpgradeItems.size()) << "stored: " << stored;
    EXPECT_FLOAT_EQ(SavesManager::PerkStat(0), catalogue.percsUpgradeItems[0].upgrades[0].stat);
  }
  // Nothing loaded at all (a test or a level straight from the command line):
  // the perk lookup still reads the catalogue.
  SavesManager::UpgradeSaves = {};
  Store().DeleteAll();
  EXPECT_FLOAT_EQ(SavesManager::PerkStat(1), catalogue.percsUpgradeItems[1].upgrades[0].stat);
}

// Tutorial goes back to 0 before the menu loads, undoing what the fixture set, because the menu
// decides on its start whether to send the player to the tutorial.
TEST_F(SaveDataTest, FirstRunBuildsTheRecordFromTheShopSections) {
  Store().SetInt("Tutorial", 0);
  LoadMainMenu();
  EXPECT_EQ(Get<engine::Text>("MoneyLabel").text, "0$");
  // The default of 5 tells a stored -1 from a missing key.
  EXPECT_EQ(Store().GetInt("LoadedLevel", 5), -1);
  EXPECT_TRUE(engine::SceneManager::hasPendingLoad()) << "a first-time player goes to the tutorial";
  UpgradeSaves stored;
  // The record must already be stored although the tutorial is about to replace the menu, because
  // the sections it is built from leave with the menu.
  ASSERT_TRUE(engine::Json::Read(Store().GetString("Upgrades"), stored));
  EXPECT_EQ(stored.startWeapon, 0);
  ASSERT_EQ(stored.armoryUpgradeItems.size(), 2u);
  EXPECT_EQ(stored.armoryUpgradeItems[0].level, 1);
  EXPECT_EQ(stored.percsUpgradeItems.at(1).name, "Vest");
  EXPECT_EQ(stored.bulletsCount, (std::vector<int>{0, 0}));
}

// The stored text breaks off inside the perk list. Money has a key of its own, so rebuilding the
// record must not touch it.
TEST_F(SaveDataTest, DamagedRecordIsRebuiltAtTheMainMenuAndMoneyIsKept) {
  Store().SetInt("Money", 120);
  Store().SetString("Upgrades", "{\"startWeapon\":1,\"percsUpgradeItems\":[{\"level\":");
  LoadMainMenu();
  EXPECT_EQ(Store().GetInt("Money"), 120);
  EXPECT_EQ(Get<engine::Text>("MoneyLabel").text, "120$");
  UpgradeSaves stored;
  ASSERT_TRUE(engine::Json::Read(Store().GetString("Upgrades"), stored)) << Store().GetString("Upgrades");
  // The damaged text begins with start weapon 1, so 0 shows that nothing is salvaged from the part
  // before the break.
  EXPECT_EQ(stored.startWeapon, 0);
  EXPECT_EQ(stored.percsUpgradeItems.size(), 2u);
}

// The record has 4, 10 and 5 items where the scene has 2 in each section. Entries are matched by
// position, and those beyond the scene's lists are ignored.
TEST_F(SaveDataTest, StoredListsLongerThanTheScenesAreReadAsFarAsTheSceneGoes) {
  UpgradeSaves record;
  record.startWeapon = 1;
  for (int i = 0; i < 4; ++i) record.armoryUpgradeItems.push_back(Item("w", false, 1, {0, 1}));
  for (int i = 0; i < 10; ++i) record.percsUpgradeItems.push_back(Item("p", true, 1, {0, 1}));
  for (int i = 0; i < 5; ++i) record.bulletsUpgradeItems.push_back(Item("b", false, 1, {0, 0}));
  record.bulletsCount = {7};  // shorter than its item list
  StoreRecord(record);
  LoadMainMenu();
  // The stored start weapon becomes the armory's selection. It holds here because armory item 1 is
  // stored at level 1; at level 0 it would count as not bought and fall back to 0.
  EXPECT_EQ(Section("Armory").currentIndex, 1);
  EXPECT_EQ(Section("Armory").upgradeItems[1].level, 1);
  EXPECT_EQ(Section("Percs").upgradeItems[1].level, 1);
  EXPECT_TRUE(Section("Percs").upgradeItems[1].isEnabled);
  EXPECT_EQ(Section("Bullets").upgradeItems[1].level, 1);
  // The record has one count for two bullet kinds: the first is taken and the missing one stays at
  // 0, giving {7, 0}.
  EXPECT_EQ(Get<BulletSection>("Bullets").bulletsCount, (std::vector<int>{7, 0}));
  EXPECT_EQ(Section("Percs").upgradeItems.size(), 2u) << "the scene's lists keep their lengths";
}

// The sections only exist while the menu is loaded, so Save must copy their state into the static
// record as well as the store. Levels then read and write that copy.
TEST_F(SaveDataTest, SavedRecordOutlivesTheMainMenu) {
  LoadMainMenu();
  Section("Percs").upgradeItems[0].level = 1;
  SavesManager::Save();
  std::string written = Store().GetString("Upgrades");
  engine::SceneManager::UnloadAll();  // a level replaces the main menu
  // Speed is on and was raised to level 1 of {4, 6}, so 6 can only come from the copy made by
  // Save.
  EXPECT_FLOAT_EQ(SavesManager::PerkStat(0), 6);
  // Overwriting the stored text first makes the next check mean something: the same text can only
  // return if it is written again from memory.
  Store().SetString("Upgrades", "");
  SavesManager::SaveDuringGameplay();
  EXPECT_EQ(Store().GetString("Upgrades"), written);
  SavesManager::SetMoney(-5);  // no labels to reach: the stored value stands
  EXPECT_EQ(SavesManager::Money(), -5);
}

TEST_F(SaveDataTest, LevelWithARecordBeyondItsListsStarts) {
  struct Case {
    const char* what;
    int startWeapon;
    int armoryLevel;
    int perkLevel;
    int bulletsInHand;  // −1: no start weapon
    int hp;
  };
  // In the first row the pistol's level 9 is held to index 2 of {0, 8, 12}, giving 12 bullets, and
  // the vest's level 7 to index 2 of {1, 2, 3}, giving 3 HP. In the second row weapon 5 doesn't
  // exist, so the hands stay empty, and vest level 1 gives 2 HP.
  const Case cases[] = {
      {"a level past the item's last upgrade reads the last one", 1, 9, 7, 12, 3},
      {"a start weapon the level does not have", 5, 1, 1, 0, 2},
  };
  for (const Case& c : cases) {
    UpgradeSaves record;
    record.startWeapon = c.startWeapon;
    record.armoryUpgradeItems = {Item("hands", false, 1, {0}), Item("pistol", false, c.armoryLevel, {0, 8, 12})};
    record.percsUpgradeItems = {Item("speed", true, c.perkLevel, {5}), Item("vest", true, c.perkLevel, {1, 2, 3})};
    record.bulletsUpgradeItems = {Item("ricochet", false, 0, {0, 0})};
    StoreRecord(record);
    LoadLevel("");
    Steps(2);
    Weapon* held = WeaponManager::currentWeapon.Get();
    // A count above 0 also says that a weapon is expected at all; otherwise the pointer must be
    // null, and the bullets are only read when it isn't.
    EXPECT_EQ(held != nullptr, c.bulletsInHand > 0) << c.what;
    if (held) {
      EXPECT_EQ(held->BulletsLoaded(), c.bulletsInHand) << c.what;
    }
    EXPECT_EQ(Get<PlayerController>("Player").HP(), c.hp) << c.what;
    // Speed has a single entry, so both perk levels, 7 and 1, are held to index 0 and read 5.
    EXPECT_FLOAT_EQ(Get<PlayerController>("Player").speed, 5) << c.what;
  }
}

TEST_F(SaveDataTest, BandanaIsOnAtLevelOneWhenSwitchedOn) {
  struct Case {
    int level;
    bool on;
    bool bandana;
  };
  // Owning the perk and having it switched on are separate conditions, and each of the last two
  // rows drops one of them.
  const Case cases[] = {{1, true, true}, {1, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    // Takes a copy, so changing perk 7 below leaves the shared catalogue as it was for the next
    // case.
    UpgradeSaves record = ShopCatalog::Default();
    record.percsUpgradeItems.at(7).level = c.level;
    record.percsUpgradeItems.at(7).isEnabled = c.on;
    StoreRecord(record);
    LoadLevel("");
    Steps(1);
    EXPECT_EQ(WeaponManager::HaveBandana(), c.bandana) << "level " << c.level << (c.on ? ", on" : ", off");
  }
}

// Guards the player's stored record: a level that never got hold of one must not overwrite the
// store with empty lists.
TEST_F(SaveDataTest, SaveDuringGameplayWithoutARecordWritesNothing) {
  Store().SetString("Upgrades", "kept");
  SavesManager::UpgradeSaves = {};
  SavesManager::SaveDuringGameplay();
  EXPECT_EQ(Store().GetString("Upgrades"), "kept");
}

// Every stored number is held to what the scene offers, in the sections and in the record alike,
// so later code can index with them directly.
TEST_F(SaveDataTest, StoredRecordThatDisagreesWithTheSceneIsHeldInRange) {
  struct Case {
    const char* what;
    std::string text;
    int armoryIndex;  // the armory's selection after loading
    int pistolLevel;  // armory item 1
    int speedLevel;   // perk item 0
    std::vector<int> counts;
  };
  // Writes only the members that matter here, as text, so that out-of-range values reach the
  // loader unchanged. It stores one perk for the scene's two, and the second bullet kind has level
  // 7 in each record it builds.
  auto record = [](int startWeapon, int pistol, int speed, const std::string& counts) {
    return R"({"startWeapon":)" + std::to_string(startWeapon) + R"(,"armoryUpgradeItems":[{"level":1},{"level":)" +
           std::to_string(pistol) + R"(}],"percsUpgradeItems":[{"isEnabled":true,"level":)" + std::to_string(speed) +
           R"(}],"bulletsUpgradeItems":[{"level":1},{"level":7}],"bulletsCount":)" + counts + "}";
  };
  // Both the pistol and the speed perk have two upgrades, so levels 40 and 9 end at index 1 and
  // negative ones at 0. A start weapon outside the armory, or one at level 0, falls back to item
  // 0. A count of -4 becomes 0, and [4] is filled up to {4, 0}.
  const Case cases[] = {
      {"as written", record(1, 1, 1, "[4,6]"), 1, 1, 1, {4, 6}},
      {"a start weapon past the armory", record(9, 1, 1, "[4,6]"), 0, 1, 1, {4, 6}},
      {"a negative start weapon", record(-3, 1, 1, "[4,6]"), 0, 1, 1, {4, 6}},
      {"a start weapon not bought", record(1, 0, 1, "[4,6]"), 0, 0, 1, {4, 6}},
      {"levels past the last upgrade", record(1, 40, 9, "[4,6]"), 1, 1, 1, {4, 6}},
      {"negative levels and counts", record(0, -2, -1, "[-4,6]"), 0, 0, 0, {0, 6}},
      {"too few counts", record(0, 1, 0, "[4]"), 0, 1, 0, {4, 0}},
      {"a missing list", R"({"startWeapon":0,"armoryUpgradeItems":[{"level":1},{"level":1}]})", 0, 1, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().SetString("Upgrades", c.text);
    LoadMainMenu();
    RunFrames(1);
    EXPECT_EQ(Section("Armory").currentIndex, c.armoryIndex);
    EXPECT_EQ(SavesManager::UpgradeSaves.startWeapon, c.armoryIndex);
    EXPECT_EQ(Section("Armory").upgradeItems[1].level, c.pistolLevel);
    EXPECT_EQ(Section("Percs").upgradeItems[0].level, c.speedLevel);
    // Counts of {0, 0} serve as the mark of the row without a bullet list, whose level stays at
    // the scene's 0. Elsewhere the stored 7 is held to 1. A new row that has a bullet list but
    // expects {0, 0} would need another way to tell the two apart.
    EXPECT_EQ(Section("Bullets").upgradeItems[1].level, (c.counts == std::vector<int>{0, 0} ? 0 : 1))
        << "a bullet kind is locked or unlocked; a missing list is the shop's";
    EXPECT_EQ(Get<BulletSection>("Bullets").bulletsCount, c.counts);
    // The shop still works on it: the player is not locked out.
    Section("Armory").SelectItem();
    // Selecting an item saves, so the store now has the corrected values in place of those the
    // case began with.
    UpgradeSaves stored;
    ASSERT_TRUE(engine::Json::Read(Store().GetString("Upgrades"), stored));
    EXPECT_EQ(stored.bulletsCount, c.counts);
    EXPECT_EQ(stored.startWeapon, c.armoryIndex);
  }
}

// Complements the catalogue fallback: when memory already holds a record, an unreadable store must
// not replace it, or the next save would wipe out the player's purchases.
TEST_F(SaveDataTest, ALevelThatCannotReadTheRecordKeepsTheOneInMemory) {
  LoadMainMenu();
  Section("Bullets").upgradeItems[0].level = 1;
  Get<BulletSection>("Bullets").bulletsCount[0] = 30;
  SavesManager::Save();
  std::string good = Store().GetString("Upgrades");
  // With the menu gone there are no sections left to collect from, so the checks below depend on
  // the record in memory alone.
  engine::SceneManager::UnloadAll();
  for (const char* damaged : {"", "not json", "[]"}) {
    Store().SetString("Upgrades", damaged);
    SavesManager::LoadInfo();
    EXPECT_EQ(SavesManager::UpgradeSaves.bulletsCount.at(0), 30) << damaged;
    // The scene has 2 perks and the catalogue at least 8, so a size of 2 shows that the fallback
    // did not take over.
    EXPECT_EQ(SavesManager::UpgradeSaves.percsUpgradeItems.size(), 2u) << damaged;
    SavesManager::SaveDuringGameplay();
    EXPECT_EQ(Store().GetString("Upgrades"), good) << "the level's save writes back what the player owns";
  }
}

// A debt is not raised to 0, neither in the store nor on the label. The label changes within
// SetMoney, as the test runs no frame before reading it.
TEST_F(SaveDataTest, NegativeMoneyIsStoredAndShownAsItIs) {
  LoadMainMenu();
  SavesManager::SetMoney(-5);
  EXPECT_EQ(Store().GetInt("Money"), -5);
  EXPECT_EQ(Get<engine::Text>("MoneyLabel").text, "-5$");
}

}  // namespace
