// A damaged upgrade record loses only its damaged members.
#include "game/UI/MainMenu/UpgradeSavesMender.h"

#include <gtest/gtest.h>

#include "engine/storage/Json.h"
#include "game/UI/MainMenu/ShopCatalog.h"

using namespace game;

// Each case spoils one place in a good record and reads it back against the shop's values. The
// good record differs from the shop's in several members, so a kept value can be told from a
// refilled one.
TEST(UpgradeSavesMenderTest, DamagedMembersTakeTheShopsValuesTheRestIsKept) {
  const UpgradeSaves& shop = ShopCatalog::Default();
  UpgradeSaves saved = shop;
  saved.startWeapon = 2;
  saved.armoryUpgradeItems[1].level = 2;
  saved.percsUpgradeItems[1].level = 2;
  saved.percsUpgradeItems[1].isEnabled = true;
  saved.bulletsCount[0] = 40;
  const std::string good = engine::Json::Write(saved);
  // The last occurrence: a perk's or bullet's member, not the armory's.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    size_t at = text.rfind(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // The shop's own top stat is the measure for the limit: a stored one may reach ten times this
  // value.
  const float hpTop = shop.percsUpgradeItems[1].upgrades.back().stat;
  struct Case {
    const char* what;
    std::string text;
    bool read;
    int mended;
  };
  const Case cases[] = {
      {"intact", good, true, 0},
      {"a level stored as text", replaced("\"level\":2", "\"level\":\"2\""), true, 1},
      {"a missing list", replaced("\"bulletsCount\":", "\"other\":"), true, 1},
      {"a huge start weapon", replaced("\"startWeapon\":2", "\"startWeapon\":1e300"), true, 1},
      {"a negative huge count", replaced("\"bulletsCount\":[40", "\"bulletsCount\":[-99999999999"), true, 1},
      {"not JSON", good.substr(0, good.size() / 2), false, 0},
      {"not an object", "[1,2]", false, 0},
      {"empty object", "{}", true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpgradeSaves record;
    auto result = UpgradeSavesMender::Read(c.text, shop, record);
    EXPECT_EQ(result.read, c.read) << result.firstProblem;
    // The case's number only says whether mending is expected. Any count from 1 up passes, so the
    // 5 of the empty object is not compared exactly.
    if (c.mended) {
      EXPECT_GE(result.mended, 1);
      EXPECT_FALSE(result.firstProblem.empty());
    } else if (c.read) {
      EXPECT_EQ(result.mended, 0) << result.firstProblem;
    }
    // Holds for unreadable text too: the record still comes back with full lists, which is what
    // makes the indexing below possible.
    ASSERT_EQ(record.percsUpgradeItems.size(), shop.percsUpgradeItems.size());
    ASSERT_GE(record.bulletsCount.size(), record.bulletsUpgradeItems.size());
    // Nothing of the player's could survive in these cases, so there is nothing further to
    // compare.
    if (!c.read || std::string(c.what) == "empty object") continue;
    // What was not damaged is the player's.
    if (std::string(c.what) != "a huge start weapon") {
      EXPECT_EQ(record.startWeapon, 2);
    }
    EXPECT_EQ(record.armoryUpgradeItems[1].level, 2);
    EXPECT_TRUE(record.percsUpgradeItems[1].isEnabled);
    const std::string what = c.what;
    // Both cases damage the counts, so the first falls back to the shop's number; elsewhere the
    // player's 40 stays.
    if (what == "a negative huge count" || what == "a missing list")
      EXPECT_EQ(record.bulletsCount[0], shop.bulletsCount[0]);
    else EXPECT_EQ(record.bulletsCount[0], 40);
    EXPECT_LE(record.percsUpgradeItems[1].upgrades.back().stat, 10 * hpTop);
  }

  // Stats beyond reason are held in range.
  UpgradeSaves huge = saved;
  // Near the top of the float range but still finite, so it is a valid JSON number and must be
  // caught by its size.
  huge.percsUpgradeItems[1].upgrades.back().stat = 3e38f;
  huge.percsUpgradeItems[4].upgrades.back().stat = -3e38f;
  UpgradeSaves record;
  auto result = UpgradeSavesMender::Read(engine::Json::Write(huge), shop, record);
  // Exact this time, one for each stat out of range. The large one drops to ten times the shop's
  // value and the negative one rises to 0.
  EXPECT_EQ(result.mended, 2);
  EXPECT_EQ(record.percsUpgradeItems[1].upgrades.back().stat, 10 * hpTop);
  EXPECT_EQ(record.percsUpgradeItems[4].upgrades.back().stat, 0);
}
