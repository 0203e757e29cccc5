// A level for the tests of enemies, score, the level driver, melee weapons,
// floor exits and the pause menu, on top of GameWorld: a perk record with
// chosen stats, a floor of tiles (walls cut the physics and the nav mesh),
// the level driver with its fade, music and score counter, enemies and
// weapons from the real templates, recorded analytics, and a scene-event
// counter. A level can also be written as a scene file (next to links to
// the real assets) so that the ways out of a level really load it again.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/AnalyticsClient.h"
#include "game/Enemy/Enemy.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/LinkHolder.h"
#include "game/Player/PlayerController.h"
#include "game/Player/ScoreCounter.h"
#include "game/Player/WeaponManager.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/Weapon.h"
#include "tests/game/GameWorld.h"

namespace game::testing {

// Counts the calls a scene event makes to it ("EventCounter.Count").
class EventCounter : public engine::Component {
 public:
  int count = 0;
  void Count() { ++count; }
};

class RecordingAnalytics : public engine::AnalyticsClient {
 public:
  struct Finished {
    bool completed;
    float score;
    int level;
  };
  std::vector<int> started;
  std::vector<Finished> finished;
  void GameStarted(int level) override { started.push_back(level); }
  void GameFinished(bool completed, float score, int level) override { finished.push_back({completed, score, level}); }
  void Upgrade(const std::string&, int) override {}
};

class LevelWorld : public GameWorld {
 protected:
  // Stats of the perk items the level reads (indices 0..7 of the record).
  struct Perks {
    float speed = 5;
    float hp = 1;
    float vision = 1;
    float wallet = 1;
    float cooldownBase = 1;  // the first level's stat
    float cooldown = 1;      // the bought level's stat
    bool cooldownOn = true;
    float combo = 2;
    int startWeapon = 0;  // the loadout's weapon (index into the loader's weaponList)
  };

  void SetUp() override {
    GameWorld::SetUp();
    static bool registered = [] {
      engine::TypeRegistry::Register<EventCounter>(
          "EventCounter", [](engine::Operations<EventCounter>& ops) { ops("Count", &EventCounter::Count); });
      return true;
    }();
    (void)registered;
    auto recorder = std::make_unique<RecordingAnalytics>();
    analytics = recorder.get();
    engine::AnalyticsClient::SetCurrent(std::move(recorder));
    StorePerks(Perks{});
  }
  void TearDown() override {
    GameWorld::TearDown();
    engine::AnalyticsClient::SetCurrent(nullptr);
    analytics = nullptr;
  }

  static void StorePerks(const Perks& p) {
    auto item = [](float base, float bought, bool on) {
      return UpgradesItem{{}, "perk", "", on, 1, {{0, base}, {10, bought}}};
    };
    UpgradeSaves record;
    record.percsUpgradeItems = {item(p.speed, p.speed, true),
                                item(p.hp, p.hp, true),
                                item(1, 1, true),
                                item(p.vision, p.vision, true),
                                item(p.wallet, p.wallet, true),
                                item(p.cooldownBase, p.cooldown, p.cooldownOn),
                                item(p.combo, p.combo, true),
                                item(0, 0, false)};
    record.bulletsCount = {0, 0, 0};
    record.startWeapon = p.startWeapon;
    StoreRecord(record);
  }

  static std::string At(engine::Vec2 p) {
    std::string s("[");
    s.append(std::to_string(p.x)).append(", ").append(std::to_string(p.y)).append("]");
    return s;
  }

  // One tile layer: '#' solid wall, '.' floor; row 0 is the top row, the
  // bottom-left corner at (0, 0), tiles one unit across.
  static std::string Floor(const std::vector<std::string>& rows) {
    std::string list;
    for (const std::string& r : rows) list += (list.empty() ? "\"" : ", \"") + r + "\"";
    return R"({ "name": "Floor", "components": [ { "type": "Tilemap", "rows": [)" + list + R"(],
      "legend": [ { "symbol": ".", "sprite": "@sprites/tiles/floor_wood.png" },
                  { "symbol": "#", "sprite": "@sprites/tiles/wall.png", "solid": true } ] } ] })";
  }
  // An open room of w × h floor tiles inside a ring of walls.
  static std::string Room(int w, int h) {
    std::vector<std::string> rows;
    rows.push_back(std::string(static_cast<size_t>(w + 2), '#'));
    for (int i = 0; i < h; ++i) rows.push_back("#" + std::string(static_cast<size_t>(w), '.') + "#");
    rows.push_back(std::string(static_cast<size_t>(w + 2), '#'));
    return Floor(rows);
  }

  // An enemy from the template; `set` holds further Enemy fields ("hp": 3, …).
  static std::string EnemyAt(const std::string& id, engine::Vec2 at, const std::string& set = "") {
    return R"({ "template": "@templates/Enemy.json", "id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" +
           At(at) + R"(, "set": { "Enemy": { "patroolPoints": [)" + At(at) + "]" + (set.empty() ? "" : ", " + set) +
           " } } }";
  }
  // A weapon from a template ("Pistol", "Rifle", "Bat", "Knife").
  static std::string WeaponAt(const std::string& kind, const std::string& id, engine::Vec2 at,
                              const std::string& set = "") {
    return R"({ "template": "@templates/)" + kind + R"(.json", "id": ")" + id + R"(", "name": ")" + id +
           R"(", "position": )" + At(at) + (set.empty() ? "" : R"(, "set": { )" + set + " }") + " }";
  }
  static std::string Point(const std::string& id, engine::Vec2 at) {
    return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + At(at) + " }";
  }

  // The level driver (object "Manager") with the score counter, the
  // music and a counter object "Counter". `fields` adds or replaces
  // LevelTaskManager fields; the default has one spawn (spawn0, where the
  // player starts) and one floor.
  static std::string Manager(const std::string& fields = "", engine::Vec2 spawn0 = {2, 2}) {
    return R"({ "id": "counter", "name": "Counter", "components": [ { "type": "EventCounter" } ] },
      { "id": "music", "name": "Music", "components": [
        { "type": "AudioSource", "clip": "@audio/music_level.wav", "loop": true, "playOnAwake": true, "group": "music" } ] },
      { "id": "manager", "name": "Manager", "components": [
        { "type": "LevelTaskManager", "fadeAnimator": "#fade", "levelMusic": "#music",
          "finishMenu": "#canvas/FinishMenu", "paycheckText": "#canvas/FinishMenu/Paycheck",
          "descriptionText": "#canvas/FinishMenu/Description", "levelEndDescription": "Done here.",
          )" +
           (fields.empty() ? R"("spawns": ["#spawn0"], "floors": [ { "enemiesToKill": 1 } ])" : fields) + R"( },
        { "type": "ScoreCounter", "scoreText": "#canvas/Score", "scoreTextObject": "@templates/ScoreLabel.json" } ] },
      )" + Point("spawn0", spawn0);
  }
  engine::Scene& LoadHere(const std::string& objects, engine::Vec2 player) { return LoadLevel(objects, player); }

  // Writes scene files into a temporary assets root that links everything
  // else of the real assets, makes it the root and loads `first` by name.
  void UseSceneFiles(const std::map<std::string, std::string>& scenes, const std::string& first) {
    namespace fs = std::filesystem;
    fs::path real = engine::Assets::Root();
    if (real == files_.path()) real = realRoot_;
    realRoot_ = real;
    fs::path root = files_.path();
    if (!fs::exists(root / "scenes"))
      for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() == "scenes") continue;
        fs::create_symlink(entry.path(), root / entry.path().filename());
      }
    fs::create_directories(root / "scenes");
    std::string list;
    for (const auto& [name, text] : scenes) {
      std::ofstream(root / "scenes" / (name + ".json"), std::ios::binary) << text;
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    std::ofstream(root / "scenes" / "scenes.json", std::ios::binary) << "{ \"scenes\": [" << list << "] }";
    engine::Assets::SetRoot(root.string(), {real.string()});
    engine::Assets::Clear();
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList(error)) << error;
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::SceneManager::LoadNow(first, errors)) << (errors.empty() ? "" : errors.front());
  }

  static engine::Scene& Active() { return *engine::SceneManager::activeScene(); }
  static Enemy& EnemyNamed(const std::string& name) { return Get<Enemy>(name); }
  static Weapon& WeaponNamed(const std::string& name) { return Get<Weapon>(name); }
  static engine::Vec2 PositionOf(const std::string& name) { return Object(name).transform().position().xy(); }
  static void Place(const std::string& name, engine::Vec2 at) { Object(name).transform().SetPosition({at.x, at.y, 0}); }
  static LevelTaskManager& Level() { return Get<LevelTaskManager>("Manager"); }
  static int Counted() { return Get<EventCounter>("Counter").count; }
  static float Now() { return static_cast<float>(engine::Time::time()); }
  // Frames of one physics step until `done` holds, at most `seconds`; true when it held.
  template <class F>
  static bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f) + 1; ++i) {
      if (done()) return true;
      Steps(1);
    }
    return done();
  }

  RecordingAnalytics* analytics = nullptr;

 private:
  engine::testing::TempFolder files_;
  std::filesystem::path realRoot_;
};

}  // namespace game::testing
