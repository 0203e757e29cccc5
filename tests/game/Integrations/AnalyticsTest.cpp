// The analytics events reach the default client, which appends one JSON
// line per event to analytics.jsonl beside the settings store.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/storage/AnalyticsClient.h"
#include "game/Integrations/Analitics.h"
#include "game/Player/ScoreCounter.h"
#include "tests/game/LevelWorld.h"

using namespace game;

namespace {

class AnalyticsTest : public game::testing::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    engine::AnalyticsClient::SetCurrent(nullptr);  // the default client, on the test's data folder
  }
  static std::vector<engine::JsonValue> Events() {
    std::ifstream in(Store().File().parent_path() / "analytics.jsonl");
    std::vector<engine::JsonValue> out;
    std::string error;
    for (std::string line; std::getline(in, line);)
      if (auto e = engine::ParseJson(line, error)) out.push_back(*e);
    return out;
  }
};

TEST_F(AnalyticsTest, AFinishedLevelSendsOneFinishedEventWithItsScore) {
  Store().SetInt("LoadedLevel", 2);
  LoadHere(Room(8, 8) + ",\n" + Manager(), {4, 4});
  Steps(1);
  ScoreCounter::LoadScore(340);
  Level().FinishLevel();
  Steps(150);  // the finish menu and whatever follows it
  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "game_started");
  EXPECT_EQ(events[0]["level"], 2);
  EXPECT_EQ(events[1]["event"], "game_finished");
  EXPECT_EQ(events[1]["completed"], true);
  EXPECT_FLOAT_EQ(events[1]["score"].get<float>(), 340);
  EXPECT_EQ(events[1]["level"], 2);
}

TEST_F(AnalyticsTest, AnUpgradeNameOfAnyBytesStaysOneReadableLine) {
  Analitics::OnUpgrade("Pistol \"gold\"\n\xff", 3);
  Analitics::OnGameFinished(false, 12.5f, 0);
  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "upgrade");
  EXPECT_EQ(events[0]["level"], 3);
  EXPECT_EQ(events[1]["completed"], false);
}

}  // namespace
