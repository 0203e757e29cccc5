// The level driver: the start sequence on a first start and on a
// checkpoint reload, kill and task events, the floor change, the high
// score and paycheck, and finishing a level.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/Events/UpgradesLoader.h"
#include "game/UI/PauseMenu.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Most tests load a level, take one step so that the start sequence has run, and then act on the
// driver. What a checkpoint carries over sits in static members of LevelTaskManager, so it
// outlives the scene, and tests can set it by hand before loading.
class LevelTaskManagerTest : public LevelWorld {
 protected:
  static constexpr Vec2 kSpawn0{2, 2}, kSpawn1{12, 8};
  // Two floors: e1 on floor 0, e2 on floor 1; a pistol lies free.
  static std::string Objects(const std::string& floor0Extra = "", const std::string& floor1Extra = "") {
    // The extras land inside a floor's JSON object, behind its enemies array, so they have to
    // start with a comma. Floor 1 asks for 2 kills though it lists one enemy: the number differs
    // from floor 0's, which lets tests tell the current floor by enemiesToKill. The enemies cannot
    // attack and hardly see, so they do not disturb a run.
    return Room(16, 10) + ",\n" +
           Manager(R"("spawns": ["#spawn0", "#spawn1"], "floors": [
               { "enemiesToKill": 1, "enemies": ["#e1"] )" +
                   floor0Extra + R"( },
               { "enemiesToKill": 2, "enemies": ["#e2"] )" +
                   floor1Extra + R"( } ])") +
           ",\n" + Point("spawn1", kSpawn1) + ",\n" + WeaponAt("Pistol", "Gun", {6, 3}) + ",\n" +
           WeaponAt("Pistol", "G1", {3, 9}) + ",\n" + WeaponAt("Pistol", "G2", {14, 3}) + ",\n" +
           EnemyAt("e1", {3, 9}, R"("weapon": "#G1", "canAttack": false, "visionRange": 0.01, "scoreReward": 500)") +
           ",\n" + EnemyAt("e2", {14, 3}, R"("weapon": "#G2", "canAttack": false, "visionRange": 0.01)");
  }
  // The same level as plain scene text, for tests that load it by name through UseSceneFiles.
  static std::string Text() { return LevelText(Objects(), {8, 8}); }
  static std::string MainMenu() { return R"({ "scene": "MainMenu", "objects": [] })"; }
  static engine::AudioSource& Music() { return Get<engine::AudioSource>("Music"); }
  static bool Near(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 0.05f; }
  // The state tells the direction: FadeReverse after a start, FadeAnimation once a finish is under
  // way.
  static std::string Fade() { return Get<engine::Animator>("Fade").currentState(); }
};

TEST_F(LevelTaskManagerTest, AFirstStartBeginsAtFloorZeroWithNothingCarried) {
  // Set before the load, because the start itself reports this number to the analytics.
  Store().SetInt("LoadedLevel", 3);
  LoadHere(Objects(), {8, 8});
  Steps(1);
  EXPECT_TRUE(Near(PositionOf("Player"), kSpawn0));
  EXPECT_EQ(ScoreCounter::Score(), 0);
  EXPECT_EQ(Get<engine::Text>("Score").text, "0");
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr);
  EXPECT_EQ(Named("e1"), 1);
  EXPECT_EQ(Named("e2"), 1);
  EXPECT_LT(Music().time(), 0.1f);
  // One kill is floor 0's requirement; floor 1's would read 2.
  EXPECT_EQ(Level().currentFloor.enemiesToKill, 1);
  EXPECT_EQ(Fade(), "FadeReverse");
  EXPECT_EQ(analytics->started, std::vector<int>{3});
}

// Plays floor 0, changes floor, then makes progress that the reload has to drop. The new scene
// must match what MoveNextLevel saved, except for the music, which goes on from where it was when
// the checkpoint was loaded.
TEST_F(LevelTaskManagerTest, ACheckpointReloadRestoresTheFloorReached) {
  UseSceneFiles({{"TestLevel", Text()}, {"MainMenu", MainMenu()}}, "TestLevel");
  Steps(1);
  Weapon& gun = WeaponNamed("Gun");
  gun.Interact();
  ASSERT_EQ(WeaponManager::currentWeapon.Get(), &gun);
  // A count set by hand, so that the reloaded weapon can be seen to get the saved bullets back.
  gun.bulletsLoaded = 7;
  EnemyNamed("e1").GetDamage(99, &gun);
  ASSERT_EQ(ScoreCounter::Score(), 500);
  Level().MoveNextLevel();
  EXPECT_EQ(LevelTaskManager::savedWeapon, std::optional<std::string>("Gun"));
  EXPECT_EQ(LevelTaskManager::bullets, 7);
  EXPECT_EQ(LevelTaskManager::score, 500);
  EXPECT_EQ(LevelTaskManager::floor, 1);
  EXPECT_EQ(Level().currentFloor.enemiesToKill, 2);
  EXPECT_EQ(Level().enemiesKilled, 0);

  EnemyNamed("e2").GetDamage(99, &gun);  // lost with the reload
  // Set after the floor change, yet expected again after the reload within 0.1 s. The time spent
  // leaving, up to 2.2 s here, must not be added.
  Music().SetTime(13.5f);
  const engine::Scene* before = &Active();
  Get<PauseMenu>("PauseMenu").LoadCheckpoint();
  // The reloaded scene has the same name as the old one, so the wait compares scene objects
  // instead.
  ASSERT_TRUE(StepUntil([&] { return &Active() != before; }, 2.2f)) << "not reloaded";
  Steps(1);
  EXPECT_EQ(Active().name(), "TestLevel");
  EXPECT_TRUE(Near(PositionOf("Player"), kSpawn1));
  EXPECT_EQ(ScoreCounter::Score(), 500);
  // Looked up again, because gun belonged to the scene that has been replaced.
  Weapon* held = WeaponManager::currentWeapon.Get();
  ASSERT_NE(held, nullptr) << "the carried weapon";
  EXPECT_TRUE(held->OwnedByPlayer());
  EXPECT_FALSE(held->OwnedByEnemy());
  EXPECT_EQ(held->Type(), WeaponType::pistol);
  EXPECT_EQ(held->bulletsLoaded, 7);
  EXPECT_EQ(Named("e1"), 0) << "floor 0's enemy is gone";
  EXPECT_EQ(Named("G1"), 0) << "with the weapon in its hand";
  EXPECT_EQ(Named("e2"), 1);
  // The kill made after the floor change is undone: e2 lives again, and the kill count below is
  // back at 0.
  EXPECT_FALSE(EnemyNamed("e2").isKilled);
  EXPECT_NEAR(Music().time(), 13.5f, 0.1f);
  EXPECT_FALSE(LevelTaskManager::shouldStartDialog);
  EXPECT_EQ(Level().currentFloor.enemiesToKill, 2);
  EXPECT_EQ(Level().enemiesKilled, 0);
  EXPECT_EQ(Store().GetInt("Money", 0), 0) << "a checkpoint pays nothing";
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(reported.empty()) << reported.front();
}

// The carry-over is written by hand, as a checkpoint would leave it, with a weapon name that no
// object in the level has. The hands stay empty, but place, score, enemies, music and fade must
// still be set up for floor 1.
TEST_F(LevelTaskManagerTest, ASavedWeaponNotInTheSceneIsSkippedAndTheRestRuns) {
  LevelTaskManager::floor = 1;
  LevelTaskManager::savedWeapon = "MadeAtRunTime";
  LevelTaskManager::score = 300;
  LevelTaskManager::bullets = 5;
  LevelTaskManager::musicTime = 2;
  LoadHere(Objects(), {8, 8});
  Steps(1);
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr);
  EXPECT_TRUE(Near(PositionOf("Player"), kSpawn1));
  EXPECT_EQ(ScoreCounter::Score(), 300);
  EXPECT_EQ(Named("e1"), 0);
  EXPECT_NEAR(Music().time(), 2, 0.1f);
  EXPECT_EQ(Level().currentFloor.enemiesToKill, 2);
  EXPECT_EQ(Fade(), "FadeReverse");
}

// A carried weapon that came from the loadout is given back from the
// loadout, not copied from a scene weapon.
TEST_F(LevelTaskManagerTest, ASavedStartWeaponComesFromTheLoadout) {
  // The perks have to be stored before the load, since the loadout weapon is made from them when
  // the level starts.
  Perks perks;
  perks.startWeapon = 1;
  StorePerks(perks);
  LevelTaskManager::floor = 1;
  LevelTaskManager::savedWeapon = "LoadedStartWeapon";
  LevelTaskManager::bullets = 4;
  LoadHere(Objects(), {8, 8});
  Steps(1);
  Weapon* held = WeaponManager::currentWeapon.Get();
  ASSERT_NE(held, nullptr);
  // Compares pointers: the player must hold the loadout's own weapon object, not a second one of
  // the same kind.
  EXPECT_EQ(held, UpgradesLoader::Instance.Get()->StartWeapon());
  EXPECT_EQ(held->gameObject().name(), "LoadedStartWeapon");
  EXPECT_EQ(held->bulletsLoaded, 4);
}

TEST_F(LevelTaskManagerTest, AFloorChangeWithEmptyHandsCarriesNoWeapon) {
  LoadHere(Objects(), {8, 8});
  Steps(1);
  ScoreCounter::LoadScore(40);
  Level().MoveNextLevel();
  // A floor change gives savedWeapon a value even with empty hands. That is not the same as
  // nullopt, which a finish leaves when it clears the carry-over.
  EXPECT_EQ(LevelTaskManager::savedWeapon, std::optional<std::string>(""));
  EXPECT_EQ(LevelTaskManager::bullets, 0);
  EXPECT_EQ(LevelTaskManager::score, 40);
  LoadHere(Objects(), {8, 8});  // the checkpoint's scene
  Steps(1);
  EXPECT_EQ(WeaponManager::currentWeapon.Get(), nullptr);
  EXPECT_EQ(ScoreCounter::Score(), 40);
}

// The flag is static, so without a reset it would stay true in the next scene. It is checked right
// after the load, with no step between, so the reset has to be part of loading.
TEST_F(LevelTaskManagerTest, ASwingCutShortByALoadDoesNotCarryOver) {
  MeleeWeapon::isAttacking = true;
  LoadHere(Objects(), {8, 8});
  EXPECT_FALSE(MeleeWeapon::isAttacking);
}

// The events fire on each call that brings the count to the requirement or beyond, not just on the
// one that meets it. With 3 needed, calls one and two do nothing and calls three to five fire,
// giving 0, 0, 1, 2, 3.
TEST_F(LevelTaskManagerTest, KillAndTaskEventsFireFromTheRequirementOn) {
  const std::string count = R"([ { "target": "#counter", "call": "EventCounter.Count" } ])";
  struct Case {
    const char* what;
    int needed;
    bool tasks;
    std::vector<int> fired;  // after each of five calls
  };
  const Case cases[] = {
      {"3 kills: the third, fourth and fifth fire", 3, false, {0, 0, 1, 2, 3}},
      {"0 kills: the first already fires", 0, false, {1, 2, 3, 4, 5}},
      {"3 tasks: the third, fourth and fifth fire", 3, true, {0, 0, 1, 2, 3}},
      {"0 tasks: the first already fires", 0, true, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string n = std::to_string(c.needed);
    // Both requirements and both events are set alike, and the case picks which method is called.
    // If a kill also fired the task event, or a task the kill event, the counter would run ahead
    // of the expected numbers.
    LoadHere(Room(4, 4) + ",\n" +
                 Manager(R"("spawns": ["#spawn0"], "floors": [ { "enemiesToKill": )" + n + R"(, "taskCount": )" + n +
                         R"(, "onEnemiesKilled": )" + count + R"(, "onTasksDone": )" + count + " } ]"),
             {2, 2});
    Steps(1);
    std::vector<int> fired;
    for (int i = 0; i < 5; ++i) {
      if (c.tasks) Level().AddTaskScore();
      else Level().AddKillScore();
      fired.push_back(Counted());
    }
    EXPECT_EQ(fired, c.fired);
  }
}

// The pay is a tenth of the score in whole numbers, times the wallet perk but at least 1, cut to a
// whole number. For 255 and 1.5 that is 25 * 1.5 = 37.5, so 37; multiplying first would give 38.
// For 9 and 2 the tenth is already 0.
TEST_F(LevelTaskManagerTest, RecordScoreKeepsTheHighScoreAndPaysForTheScore) {
  struct Case {
    const char* what;
    int score;
    float wallet;
    int stored;
    int pay;
    int high;
  };
  const Case cases[] = {
      {"255 pays 25", 255, 1, 0, 25, 255},
      {"a wallet of 1.5 pays 37 for 255", 255, 1.5f, 0, 37, 255},
      {"a wallet below 1 counts as 1", 255, 0.5f, 0, 25, 255},
      {"9 pays 0", 9, 2, 0, 0, 9},
      {"a lower score leaves the high score", 255, 1, 300, 25, 300},
      {"an equal score leaves it too", 300, 1, 300, 30, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Perks perks;
    perks.wallet = c.wallet;
    StorePerks(perks);
    Store().SetInt("Money", 100);
    Store().SetInt("TestLevelScore", c.stored);
    LoadHere(Objects(), {8, 8});
    Steps(1);
    // Comes after the first step, because the start sequence sets the score itself and would
    // overwrite it.
    ScoreCounter::LoadScore(c.score);
    Level().RecordScore();
    EXPECT_EQ(Store().GetInt("Money", 0), 100 + c.pay);
    // Keeps the amount from before the pay was added.
    EXPECT_EQ(Level().oldMoneyCount, 100);
    EXPECT_EQ(Store().GetInt("TestLevelScore", 0), c.high);
  }
}

// The unlocked level is the loaded one plus one, capped at 7, and is stored only if it raises
// CurrentLevel. Loaded 2 with current 5 gives 3, so 5 stays. A missing LoadedLevel does not count
// as 0, which would unlock level 1.
TEST_F(LevelTaskManagerTest, FinishingUnlocksTheNextLevelUpToSeven) {
  struct Case {
    const char* what;
    int loaded;   // -2: key missing
    int current;  // -2: key missing
    int expected;
  };
  const Case cases[] = {
      {"level 2 of 2 unlocks 3", 2, 2, 3},
      {"an older level never lowers it", 2, 5, 5},
      {"level 7 is the last that unlocks", 7, 7, 7},
      {"level 6 unlocks 7", 6, 0, 7},
      {"without a loaded level nothing past 0", -2, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the keys of the case before, so that -2 really means a missing key.
    Store().DeleteAll();
    StorePerks(Perks{});
    if (c.loaded != -2) Store().SetInt("LoadedLevel", c.loaded);
    if (c.current != -2) Store().SetInt("CurrentLevel", c.current);
    LoadHere(Objects(), {8, 8});
    Steps(1);
    ScoreCounter::LoadScore(120);
    Level().FinishLevel();
    EXPECT_EQ(Store().GetInt("CurrentLevel", 0), c.expected);
    ASSERT_EQ(analytics->finished.size(), 1u);
    EXPECT_TRUE(analytics->finished[0].completed);
    EXPECT_FLOAT_EQ(analytics->finished[0].score, 120);
    // The record outlives the scene, so it is emptied for the next case's count of one.
    analytics->finished.clear();
  }
}

TEST_F(LevelTaskManagerTest, TheFinishMenuShowsThePaycheckTwoSecondsLater) {
  struct Case {
    int score;
    const char* text;
  };
  const Case cases[] = {{255, "Playcheck: 25"}, {9, "Playcheck: 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Store().SetInt("Money", 10);
    LoadHere(Objects(), {8, 8});
    Steps(1);
    // Moves to floor 1 first, so that there is a carry-over for the finish to clear.
    Level().MoveNextLevel();
    ScoreCounter::LoadScore(c.score);
    Level().FinishLevel();
    EXPECT_EQ(Level().paycheckText.Get()->text, c.text);
    EXPECT_EQ(Level().descriptionText.Get()->text, "Done here.");
    EXPECT_EQ(Fade(), "FadeAnimation");
    EXPECT_EQ(LevelTaskManager::floor, 0) << "the carry-over is cleared";
    EXPECT_EQ(LevelTaskManager::savedWeapon, std::nullopt);
    // The two seconds end between step 97 and step 102, at about fifty steps a second. The texts
    // above are set at once; only the menu waits.
    Steps(97);
    EXPECT_FALSE(Object("FinishMenu").activeSelf());
    Steps(5);
    EXPECT_TRUE(Object("FinishMenu").activeSelf());
  }
}

TEST_F(LevelTaskManagerTest, TheKillThatFinishesTheLevelIsRecordedAndPaid) {
  // e1 (500 points) is floor 0's only kill, and that kill finishes the level.
  Store().SetInt("Money", 10);
  LoadHere(Objects(R"(, "onEnemiesKilled": [ { "target": "#manager", "call": "LevelTaskManager.FinishLevel" } ])"),
           {8, 8});
  Steps(1);
  ScoreCounter::LoadScore(300);
  // The reward has to be added before the kill event runs FinishLevel. Then 300 + 500 = 800 is
  // recorded and 80 is paid on top of 10; the other way round, only 300 would count.
  EnemyNamed("e1").Kill();
  EXPECT_EQ(Store().GetInt("TestLevelScore", 0), 800);
  EXPECT_EQ(Store().GetInt("Money", 0), 90);
  ASSERT_EQ(analytics->finished.size(), 1u);
  EXPECT_FLOAT_EQ(analytics->finished[0].score, 800);
  Steps(102);
  EXPECT_EQ(Level().paycheckText.Get()->text, "Playcheck: 80");
}

// One run reports and pays once. A finish is not repeated by later kills and
// does not cut into a way out under way; after a finish, the finish menu's
// ways out still load, without paying again.
TEST_F(LevelTaskManagerTest, ARunIsReportedAndPaidOnce) {
  // A second call comes ten steps after the first, well within the two seconds that a way out
  // takes, and then the test waits until the load is over. The restart case shows that restarting
  // reports and pays like a finish.
  struct Case {
    const char* what;
    void (*first)(LevelTaskManager&);
    void (*second)(LevelTaskManager&);
    const char* loads;  // the scene playing 2 s later
  };
  auto finish = [](LevelTaskManager& l) { l.FinishLevel(); };
  auto restart = [](LevelTaskManager& l) { l.RestartLevel(); };
  const Case cases[] = {
      {"finish twice (the kill event fires on every later kill)", finish, finish, "TestLevel"},
      {"finish, then restart", finish, restart, "TestLevel (reloaded)"},
      {"finish, then the pause menu's exit", finish,
       [](LevelTaskManager&) { Get<PauseMenu>("PauseMenu").ExitToMainMenu(); }, "MainMenu"},
      {"restart, then a late kill finishes", restart, finish, "TestLevel (reloaded)"},
  };
  UseSceneFiles(
      {{"TestLevel", LevelText(Objects(), {8, 8})}, {"MainMenu", R"({ "scene": "MainMenu", "objects": [] })"}},
      "TestLevel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().SetInt("Money", 0);
    Store().SetInt("LoadedLevel", 0);
    Store().SetInt("CurrentLevel", 0);
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::SceneManager::LoadNow("TestLevel", errors));
    Steps(1);
    // A restart loads a scene of the same name, so the serial number is what tells the reloaded
    // scene from the first.
    uint64_t level = Active().serial();
    ScoreCounter::LoadScore(255);
    c.first(Level());
    Steps(10);
    c.second(Level());
    // One payment for 255 points is 25; a second one would make it 50.
    EXPECT_EQ(Store().GetInt("Money", 0), 25);
    EXPECT_EQ(analytics->finished.size(), 1u);
    // Only a finish that comes first unlocks a level, from 0 to 1. A finish after a restart is
    // ignored, so CurrentLevel stays 0.
    EXPECT_EQ(Store().GetInt("CurrentLevel", 0), c.first == finish ? 1 : 0);
    analytics->finished.clear();
    Steps(110);
    std::string now = Active().name();
    if (now == "TestLevel" && Active().serial() != level) now += " (reloaded)";
    EXPECT_EQ(now, c.loads);
    EXPECT_EQ(Store().GetInt("Money", 0), 25);
  }
}

// The finish menu's way home: at once, with no fade, no record and no pay.
TEST_F(LevelTaskManagerTest, LoadMainMenuLeavesAtOnceWithoutPaying) {
  UseSceneFiles({{"TestLevel", Text()}, {"MainMenu", MainMenu()}}, "TestLevel");
  Store().SetInt("Money", 3);
  Steps(1);
  ScoreCounter::LoadScore(500);
  Level().LoadMainMenu();
  // The fade is still in the state the start left it in, so no fade out has begun.
  EXPECT_EQ(Fade(), "FadeReverse");
  Steps(1);
  EXPECT_EQ(Active().name(), "MainMenu");
  EXPECT_EQ(Store().GetInt("Money", 0), 3);
  EXPECT_EQ(Store().GetInt("TestLevelScore", 0), 0);
  EXPECT_TRUE(analytics->finished.empty());
}

// Neither Escape nor the pause button stops a way out or the finish menu's wait.
TEST_F(LevelTaskManagerTest, NoPauseOnceTheLevelIsEnding) {
  const std::pair<const char*, void (*)(LevelTaskManager&)> cases[] = {
      {"restart", [](LevelTaskManager& l) { l.RestartLevel(); }},
      {"checkpoint", [](LevelTaskManager&) { Get<PauseMenu>("PauseMenu").LoadCheckpoint(); }},
      {"finish", [](LevelTaskManager& l) { l.FinishLevel(); }},
  };
  for (auto [what, leave] : cases) {
    SCOPED_TRACE(what);
    LoadHere(Objects(), {8, 8});
    Steps(1);
    // The pause is asked for right after the way out begins, with no step between, so the block
    // has to hold from the call itself. A time scale still at 1 shows that the wait keeps running.
    leave(Level());
    Get<PauseMenu>("PauseMenu").StartPause();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Get<PauseMenu>("PauseMenu").pauseMenu.Get()->activeSelf());
  }
}

// Floor data a level cannot run with is refused at load, saying what is wrong and where.
TEST_F(LevelTaskManagerTest, BrokenFloorDataIsRefusedWithAMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("spawns": ["#spawn0"], "floors": [ { "enemiesToKill": 1 }, { "enemiesToKill": 1 } ])",
       "2 floors but 1 spawn points"},
      {R"("spawns": ["#spawn0", null], "floors": [ { "enemiesToKill": 1 }, { "enemiesToKill": 1 } ])",
       "spawn point 1 is empty"},
      {R"("spawns": ["#spawn0"], "floors": [ { "enemiesToKill": 1, "enemies": [null] } ])",
       "floor 0: enemy 0 is empty"},
  };
  for (auto [fields, message] : cases) {
    SCOPED_TRACE(message);
    // Builds the scene directly, since the test needs the error texts and not a running level.
    engine::BuiltScene built = engine::BuildScene(
        engine::ParseSceneText(LevelText(Room(16, 10) + ",\n" + Manager(fields), {8, 8}), "level.json"));
    EXPECT_FALSE(built.scene);
    // Exactly one error also shows that a floor without an enemies list is accepted, as in the
    // first two cases. The places in the messages count from 0.
    ASSERT_EQ(built.errors.size(), 1u);
    EXPECT_NE(built.errors[0].find("level.json: object 'Manager', LevelTaskManager: "), std::string::npos)
        << built.errors[0];
    EXPECT_NE(built.errors[0].find(message), std::string::npos) << built.errors[0];
  }
}

// In each case the run must end up paid once, 25 for 255 points, whether by the way out before or
// by the quit itself. The checkpoint is the one way out that leaves the payment to the quit.
TEST_F(LevelTaskManagerTest, QuittingPaysUnlessAWayOutHasPaid) {
  struct Case {
    const char* what;
    void (*before)(LevelTaskManager&);
  };
  const Case cases[] = {
      {"quitting mid-level records and pays", [](LevelTaskManager&) {}},
      {"quitting while the checkpoint loads pays (the checkpoint paid nothing)",
       [](LevelTaskManager&) { Get<PauseMenu>("PauseMenu").LoadCheckpoint(); }},
      {"quitting while a restart loads pays no second time", [](LevelTaskManager& l) { l.RestartLevel(); }},
      {"quitting on the finish menu pays no second time", [](LevelTaskManager& l) { l.FinishLevel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().SetInt("Money", 0);
    Store().SetInt("TestLevelScore", 0);
    LoadHere(Objects(), {8, 8});
    Steps(1);
    ScoreCounter::LoadScore(255);
    c.before(Level());
    // About a fifth of a second, so the way out is still under way and the quit hooks run on the
    // old level.
    Steps(10);
    Active().RunQuitHooks();
    EXPECT_EQ(Store().GetInt("Money", 0), 25);
    EXPECT_EQ(Store().GetInt("TestLevelScore", 0), 255);
  }
}

}  // namespace
}  // namespace game::testing
