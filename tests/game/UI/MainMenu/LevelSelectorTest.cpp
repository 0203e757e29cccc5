// The level selector and its tiles: where tiles and chapter panels stand
// around the unlocked level, paging inside a chapter, switching chapters,
// the locks, and starting a level behind the fade.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/Other/LevelTaskManager.h"
#include "game/UI/MainMenu/LevelSelector.h"
#include "tests/game/LevelWorld.h"

using namespace game;

namespace {

constexpr float kLeft = -10, kCentre = 0, kRight = 10;
constexpr float kUpper = 8, kCentreY = 0, kLower = -8;

// A menu with one tile per entry of `chapterOf` (tile n plays scene "Ln"),
// each tile a child of its chapter's panel with a lock child.
std::string Menu(const std::vector<int>& chapterOf) {
  int chapters = 0;
  for (int c : chapterOf) chapters = std::max(chapters, c + 1);
  std::string objects, levels, panels;
  for (int c = 0; c < chapters; ++c) {
    std::string tiles;
    for (size_t n = 0; n < chapterOf.size(); ++n) {
      if (chapterOf[n] != c) continue;
      const std::string id = "tile" + std::to_string(n);
      tiles += std::string(tiles.empty() ? "" : ",") + R"({ "id": ")" + id + R"(", "name": "Tile)" + std::to_string(n) +
               R"(", "position": [3, 1],
          "components": [ { "type": "MainMenuLevel", "lockObject": "#)" +
               id + R"(/Lock", "levelNumber": )" + std::to_string(n) + R"( } ], "children": [ { "name": "Lock" } ] })";
      levels += std::string(levels.empty() ? "" : ",") + R"({ "chapter": )" + std::to_string(c) +
                R"(, "levelNumber": )" + std::to_string(n) + R"(, "sceneName": "L)" + std::to_string(n) +
                R"(", "levelTransform": "#)" + id + "\" }";
    }
    const std::string id = "chapter" + std::to_string(c);
    panels += std::string(panels.empty() ? "" : ",") + "\"#" + id + "\"";
    objects += R"({ "id": ")" + id + R"(", "name": "Chapter)" + std::to_string(c) +
               R"(", "position": [0, 3], "children": [)" + tiles + "] },\n";
  }
  auto marker = [](const char* id, float x, float y) {
    return std::string(R"({ "id": ")") + id + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           "] },\n";
  };
  return R"({ "scene": "Menu", "objects": [
    )" + objects +
         marker("left", kLeft, 0) + marker("right", kRight, 0) + marker("centre", kCentre, 0) +
         marker("upper", 0, kUpper) + marker("lower", 0, kLower) + marker("centreY", 0, kCentreY) + R"(
    { "id": "title", "name": "Title", "components": [ { "type": "Text" } ] },
    { "id": "no", "name": "No", "components": [ { "type": "AudioSource", "clip": "@audio/ui_failure.wav", "playOnAwake": false } ] },
    { "id": "ok", "name": "Ok", "components": [ { "type": "AudioSource", "clip": "@audio/ui_success.wav", "playOnAwake": false } ] },
    { "id": "fade", "name": "Fade", "active": false },
    { "name": "Selector", "components": [ { "type": "LevelSelector", "levels": [)" +
         levels + R"(], "chapters": [)" + panels + R"(],
      "highScoreText": "#title", "falseSound": "#no", "okSound": "#ok",
      "leftPosition": "#left", "rightPosition": "#right", "centralPosition": "#centre",
      "upperPosition": "#upper", "lowerPosition": "#lower", "centralChapterPosition": "#centreY",
      "fadeObject": "#fade" } ] }
  ] })";
}

std::string EmptyLevel(const std::string& name) { return R"({ "scene": ")" + name + R"(", "objects": [] })"; }

class LevelSelectorTest : public game::testing::LevelWorld {
 protected:
  // Loads the menu with levels L0 … Ln in the build; the first frame runs the start hooks.
  void LoadMenu(const std::vector<int>& chapterOf) {
    std::map<std::string, std::string> scenes{{"Menu", Menu(chapterOf)}};
    for (size_t n = 0; n < chapterOf.size(); ++n) scenes["L" + std::to_string(n)] = EmptyLevel("L" + std::to_string(n));
    UseSceneFiles(scenes, "Menu");
  }
  static LevelSelector& Selector() { return Get<LevelSelector>("Selector"); }
  static float TileX(int n) { return Object("Tile" + std::to_string(n)).transform().position().x; }
  static float ChapterY(int c) { return Object("Chapter" + std::to_string(c)).transform().position().y; }
  static bool Locked(int n) {
    return Object("Tile" + std::to_string(n)).transform().Find("Lock")->gameObject().activeSelf();
  }
  static std::string Title() { return Get<engine::Text>("Title").text; }
  static bool Playing(const std::string& name) { return Get<engine::AudioSource>(name).isPlaying(); }
  // The scene parses on another thread: frames until it replaces the menu,
  // for at most 5 s of wall time.
  static bool BackgroundLoadEnds(const std::string& scene) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::SceneManager::activeSceneName() != scene && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Steps(1);
    }
    return engine::SceneManager::activeSceneName() == scene;
  }
  // Past the cool-down and any tile move.
  static void Settle() { Steps(60); }
};

TEST_F(LevelSelectorTest, TilesAndChaptersStandAroundTheUnlockedLevel) {
  struct Case {
    const char* what;
    int currentLevel;  // −1: the key is missing
    std::vector<int> chapterOf;
    int centred;
    int chapter;
  };
  const Case cases[] = {
      {"missing key: level 0 of chapter 0", -1, {0, 0, 0, 1, 1, 1}, 0, 0},
      {"level 3 opens chapter 1", 3, {0, 0, 0, 1, 1, 1}, 3, 1},
      {"a key past the last level is clamped", 40, {0, 0, 1}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    if (c.currentLevel >= 0) Store().SetInt("CurrentLevel", c.currentLevel);
    Store().SetInt("L" + std::to_string(c.centred) + "Score", 340);
    LoadMenu(c.chapterOf);
    Steps(1);
    EXPECT_EQ(Selector().currentIndex, c.centred);
    EXPECT_EQ(Selector().currentChapterIndex, c.chapter);
    for (int n = 0; n < static_cast<int>(c.chapterOf.size()); ++n) {
      EXPECT_FLOAT_EQ(TileX(n), n < c.centred ? kLeft : n > c.centred ? kRight : kCentre) << "tile " << n;
      EXPECT_EQ(Locked(n), n > c.centred) << "lock of tile " << n;
    }
    for (int ch = 0; ch <= c.chapterOf.back(); ++ch)
      EXPECT_FLOAT_EQ(ChapterY(ch), ch < c.chapter ? kUpper : ch > c.chapter ? kLower : kCentreY) << "chapter " << ch;
    EXPECT_EQ(Title(), "L" + std::to_string(c.centred) + "\nHigh score 340");
    // The first half second is blocked.
    EXPECT_TRUE(LevelSelector::isCoolDown);
    Steps(26);
    EXPECT_FALSE(LevelSelector::isCoolDown);
  }
}

TEST_F(LevelSelectorTest, PagingStaysInsideTheChapterAndEveryPressBlocksInput) {
  LoadMenu({0, 0, 0, 1, 1, 1});
  Steps(1);
  Settle();
  Selector().ChangeLevel(1);
  Selector().ChangeLevel(1);  // dropped: the first press blocks input
  Settle();
  EXPECT_EQ(Selector().currentIndex, 1);
  EXPECT_FLOAT_EQ(TileX(0), kLeft);
  EXPECT_FLOAT_EQ(TileX(1), kCentre);
  Selector().ChangeLevel(1);
  Settle();
  EXPECT_EQ(Selector().currentIndex, 2);

  // The chapter's last level: nothing moves, the title is refreshed, input is blocked.
  Store().SetInt("L2Score", 77);
  Selector().ChangeLevel(1);
  EXPECT_TRUE(LevelSelector::isCoolDown);
  EXPECT_EQ(Title(), "L2\nHigh score 77");
  Settle();
  EXPECT_EQ(Selector().currentIndex, 2);
  EXPECT_FLOAT_EQ(TileX(2), kCentre);
  EXPECT_FLOAT_EQ(TileX(3), kRight);

  // Back to the left, past the chapter's start: stops at level 0.
  for (int i = 0; i < 3; ++i) {
    Selector().ChangeLevel(-1);
    Settle();
  }
  EXPECT_EQ(Selector().currentIndex, 0);
  EXPECT_FLOAT_EQ(TileX(0), kCentre);
  EXPECT_FLOAT_EQ(TileX(1), kRight);
  EXPECT_FLOAT_EQ(TileX(2), kRight);
}

TEST_F(LevelSelectorTest, TheNextChapterCentresItsFirstLevelWhateverIsUnlocked) {
  Store().SetInt("CurrentLevel", 1);
  LoadMenu({0, 0, 0, 1, 1, 1});
  Steps(1);
  Settle();
  Selector().ChangeChapter(1);
  Settle();
  EXPECT_EQ(Selector().currentChapterIndex, 1);
  EXPECT_EQ(Selector().currentIndex, 3);
  EXPECT_EQ(Title(), "L3\nHigh score 0");
  EXPECT_FLOAT_EQ(TileX(3), kCentre);
  EXPECT_FLOAT_EQ(TileX(4), kRight);
  EXPECT_FLOAT_EQ(TileX(5), kRight);
  EXPECT_FLOAT_EQ(ChapterY(0), kUpper);
  EXPECT_FLOAT_EQ(ChapterY(1), kCentreY);
  EXPECT_FLOAT_EQ(TileX(1), kCentre) << "levels of other chapters are not moved";
  // There is no chapter after the last one.
  Selector().ChangeChapter(1);
  Settle();
  EXPECT_EQ(Selector().currentChapterIndex, 1);
  Selector().ChangeChapter(-1);
  Settle();
  EXPECT_EQ(Selector().currentChapterIndex, 0);
  EXPECT_EQ(Selector().currentIndex, 0);
  EXPECT_FLOAT_EQ(ChapterY(1), kLower);
}

TEST_F(LevelSelectorTest, ALockedLevelOnlyRefusesAndAnUnlockedOneLoadsBehindTheFadeOnce) {
  Store().SetInt("CurrentLevel", 3);
  LoadMenu({0, 0, 0, 1, 1, 1});
  LevelTaskManager::floor = 2;
  LevelTaskManager::savedWeapon = "Rifle";
  LevelTaskManager::score = 900;
  LevelTaskManager::bullets = 4;
  LevelTaskManager::musicTime = 12;
  LevelTaskManager::shouldStartDialog = false;
  Steps(1);
  // Every carry-over of an earlier run is gone before a level is chosen.
  EXPECT_EQ(LevelTaskManager::floor, 0);
  EXPECT_FALSE(LevelTaskManager::savedWeapon);
  EXPECT_EQ(LevelTaskManager::score, 0);
  EXPECT_EQ(LevelTaskManager::bullets, 0);
  EXPECT_FLOAT_EQ(LevelTaskManager::musicTime, 0);
  EXPECT_TRUE(LevelTaskManager::shouldStartDialog);
  Settle();

  Selector().ChangeLevel(1);
  Settle();
  Selector().StartLevel();  // level 4 while 3 is the furthest
  EXPECT_TRUE(Playing("No"));
  EXPECT_FALSE(Playing("Ok"));
  EXPECT_FALSE(Store().HasKey("LoadedLevel"));
  EXPECT_FALSE(Object("Fade").activeSelf());
  EXPECT_FALSE(LevelSelector::isCoolDown);

  Selector().ChangeLevel(-1);
  Settle();
  Selector().StartLevel();
  EXPECT_EQ(Store().GetInt("LoadedLevel"), 3);
  EXPECT_TRUE(Object("Fade").activeSelf());
  EXPECT_TRUE(Playing("Ok"));
  Selector().StartLevel();  // a second press is ignored
  Selector().ChangeLevel(1);
  EXPECT_EQ(Selector().currentIndex, 3);
  Steps(95);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu") << "the load waits 2 s";
  Steps(10);
  EXPECT_TRUE(engine::SceneManager::hasPendingLoad());
  EXPECT_TRUE(BackgroundLoadEnds("L3")) << ::testing::PrintToString(engine::Frame::loadErrors());
}

TEST_F(LevelSelectorTest, ALevelWhoseSceneIsNotInTheBuildStaysLocked) {
  Store().SetInt("CurrentLevel", 5);
  LoadMenu({0, 0, 0});
  // The build list loses L1 after the menu was built (the content check
  // refuses such a menu file; see below).
  std::ofstream(engine::Assets::Resolve("scenes/scenes.json"), std::ios::binary)
      << R"({ "scenes": ["Menu", "L0", "L2"] })";
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadBuildList(error)) << error;
  Steps(1);
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Locked(1));
  EXPECT_FALSE(Locked(2));
  Settle();
  Selector().ChangeLevel(-1);  // from level 2, the furthest there is
  Settle();
  ASSERT_EQ(Selector().currentIndex, 1);
  Selector().StartLevel();
  EXPECT_TRUE(Playing("No"));
  EXPECT_FALSE(Object("Fade").activeSelf());

  // The content check names the level and its scene.
  std::ofstream(engine::Assets::Resolve("scenes/Menu.json"), std::ios::binary) << Menu({0, 0, 0});
  auto problems = engine::CheckContentFile(engine::Assets::Resolve("scenes/Menu.json"));
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("level 1: scene 'L1' is not in scenes/scenes.json"), std::string::npos) << problems[0];

  // A level announced as planned may wait for its scene.
  std::string planned = Menu({0, 0, 0});
  const std::string l1 = R"("sceneName": "L1")";
  planned.replace(planned.find(l1), l1.size(), l1 + R"(, "planned": true)");
  std::ofstream(engine::Assets::Resolve("scenes/Menu.json"), std::ios::binary) << planned;
  problems = engine::CheckContentFile(engine::Assets::Resolve("scenes/Menu.json"));
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
