// The rules of `storeys --check` that need a level's nav mesh: each broken
// level names the object at fault in the check's style, "file: object
// 'name', Type: what"; the sound level and its sound variants pass.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/ContentCheck.h"
#include "engine/storage/TempFolder.h"
#include "tests/game/GameWorld.h"

namespace game::testing {
namespace {

// Two floors side by side — floor 0 in the west room, floor 1 in the east
// rooms — and a closet that nothing reaches in the north-east corner.
struct Level {
  // Text() splices this and the fields below into the JSON, so a replacement has to be valid at
  // the same spot. Both points stand in the west room, which is open from 1 to 7 on both axes.
  std::string patrol0 = "[[2.5, 2.5, 0], [5.5, 5.5, 0]]";
  // Guard1 is listed under floor 1, so it has to be reachable from spawn1. (12.5, 2.5) and (9.5,
  // 2.5) share the open southern part of the east rooms.
  std::string guard1 = "[12.5, 2.5]";
  std::string weapon = "[9.5, 5.5]";
  std::string spawn1 = "[9.5, 2.5]";
  // The text brings its own leading comma, so a case can empty it and the object list stays valid
  // JSON. The zone stands in the west room, where spawn0 reaches it, and so serves as floor 0's
  // exit.
  std::string exit = R"(,
    { "id": "exit", "name": "Exit", "position": [2.5, 5.5], "components": [
        { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
        { "type": "FloorEndCollider", "targetPlayerPosition": "#spawn1",
          "onLevelEnd": [ { "target": "#manager", "call": "LevelTaskManager.MoveNextLevel" } ] } ] })";
  // Also starts with a comma, because it goes behind the enemies array inside floor 1's object.
  // Floor 1 has no exit zone, so this event is what makes it complete.
  std::string finish = R"(, "onEnemiesKilled": [ { "target": "#manager", "call": "LevelTaskManager.FinishLevel" } ])";
  // Further objects for the end of the list; the text has to start with a comma.
  std::string extra;

  // Rows run from the top down, so the third row covers y 5 to 6: (11.5, 5.5) falls on its column
  // 11, a wall. Gun0 stands in the top wall at (7.5, 7.5), yet the sound level passes, because
  // guard0 holds it and the rule is for free weapons.
  std::string Text() const {
    return R"({ "scene": "Check", "objects": [
    { "name": "Walls", "components": [ { "type": "Tilemap", "legend": [ { "symbol": "#", "solid": true } ], "rows": [
        "################",
        "#      #   #   #",
        "#      #   #   #",
        "#      #   #####",
        "#      #       #",
        "#      #       #",
        "#      #       #",
        "################" ] } ] },
    { "id": "spawn0", "name": "Spawn0", "position": [2.5, 2.5] },
    { "id": "spawn1", "name": "Spawn1", "position": )" +
           spawn1 + R"( },
    { "template": "@templates/Enemy.json", "id": "guard0", "name": "Guard0", "position": [2.5, 2.5],
      "set": { "Enemy": { "patroolPoints": )" +
           patrol0 + R"(, "weapon": "#gun0" } } },
    { "template": "@templates/Pistol.json", "id": "gun0", "name": "Gun0", "position": [7.5, 7.5] },
    { "template": "@templates/Enemy.json", "id": "guard1", "name": "Guard1", "position": )" +
           guard1 + R"(,
      "set": { "Enemy": { "patroolPoints": [[12.5, 2.5, 0]] } } },
    { "template": "@templates/Pistol.json", "id": "pistol", "name": "Pistol", "position": )" +
           weapon + R"( },
    { "id": "manager", "name": "Manager", "components": [ { "type": "LevelTaskManager",
        "spawns": ["#spawn0", "#spawn1"],
        "floors": [ { "enemiesToKill": 1, "enemies": ["#guard0"] },
                    { "enemiesToKill": 1, "enemies": ["#guard1"])" +
           finish + R"( } ] } ] })" + exit + extra + "\n] }";
  }
};

class LevelCheckTest : public GameWorld {
 protected:
  std::vector<std::string> Check(const Level& level) {
    std::string path = (folder_.path() / "Check.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before CheckFile reads it. Opening it truncates, so nothing of the previous case's
    // level remains.
    std::ofstream(path) << level.Text();
    return engine::CheckFile(path);
  }
  // Has to give the same path that Check writes to, since every expected message begins with it.
  std::string File() const { return (folder_.path() / "Check.json").string(); }

 private:
  engine::testing::TempFolder folder_;
};

TEST_F(LevelCheckTest, EachBrokenLevelNamesTheObjectAtFault) {
  struct Case {
    const char* what;
    Level level;
    std::vector<std::string> messages;  // after "file: "
  };
  // Each case starts from a fresh sound level and changes only what it is about, so the messages
  // can be traced to that one change.
  auto with = [](auto change) {
    Level l;
    change(l);
    return l;
  };
  const Case cases[] = {
      {"the sound level", Level{}, {}},
      {"a zone that finishes the level is the last floor's finish",
       with([](Level& l) {
         // With the kill event gone, the only finish left is the Vault zone's. It stands at (13.5,
         // 2.5), where spawn1 reaches it.
         l.finish = "";
         l.extra = R"(,
    { "name": "Vault", "position": [13.5, 2.5], "components": [
        { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
        { "type": "ActionTrigger",
          "onPlayerEnter": [ { "target": "#manager", "call": "LevelTaskManager.FinishLevel" } ] } ] })";
       }),
       {}},
      {"a patrol point inside a wall",
       with([](Level& l) { l.patrol0 = "[[2.5, 2.5, 0], [7.5, 4.5, 0]]"; }),
       {"object 'Guard0', Enemy: patrol point 1 (7.5, 4.5) lies off the nav mesh"}},
      {"an enemy its floor's spawn point cannot reach",
       with([](Level& l) { l.guard1 = "[4.5, 4.5]"; }),
       {"object 'Guard1', Enemy: floor 1's spawn point cannot reach it at (4.5, 4.5)"}},
      {"an enemy of no floor where no spawn point reaches",
       with([](Level& l) {
         // Guard2 is in no floor's enemies list, so either spawn point would do, but the closet is
         // walled off from both. Its patrol point is its own position, which is on the mesh, so
         // that rule adds no second message.
         l.extra = R"(,
    { "template": "@templates/Enemy.json", "name": "Guard2", "position": [13.5, 6],
      "set": { "Enemy": { "patroolPoints": [[13.5, 6, 0]] } } })";
       }),
       {"object 'Guard2', Enemy: no floor's spawn point reaches it at (13.5, 6)"}},
      {"an enemy inside a wall",
       with([](Level& l) { l.guard1 = "[11.5, 5.5]"; }),
       {"object 'Guard1', Enemy: it stands off the nav mesh at (11.5, 5.5)"}},
      {"a free weapon inside a wall",
       with([](Level& l) { l.weapon = "[7.5, 2.5]"; }),
       {"object 'Pistol', Weapon: it lies off the nav mesh at (7.5, 2.5)"}},
      {"a free weapon where no spawn point reaches",
       with([](Level& l) { l.weapon = "[13.5, 6]"; }),
       {"object 'Pistol', Weapon: no floor's spawn point reaches it at (13.5, 6)"}},
      {"a spawn point inside a wall (its floor's weapon is then out of reach too)",
       with([](Level& l) { l.spawn1 = "[7.5, 2.5]"; }),
       {"object 'Manager', LevelTaskManager: spawn point 1 (7.5, 2.5) lies off the nav mesh",
        "object 'Pistol', Weapon: no floor's spawn point reaches it at (9.5, 5.5)"}},
      {"a floor without an exit",
       with([](Level& l) { l.exit = ""; }),
       {"object 'Manager', LevelTaskManager: floor 0 has no exit (a FloorEndCollider its spawn point reaches) and no "
        "finish (LevelTaskManager.FinishLevel in its events or in a zone its spawn point reaches)"}},
      {"a floor without the finish",
       with([](Level& l) { l.finish = ""; }),
       {"object 'Manager', LevelTaskManager: floor 1 has no exit (a FloorEndCollider its spawn point reaches) and no "
        "finish (LevelTaskManager.FinishLevel in its events or in a zone its spawn point reaches)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    for (auto& m : c.messages) expected.push_back(File() + ": " + m);
    // Compares the whole list, so an extra message, a missing one or another order fails the case
    // too.
    EXPECT_EQ(Check(c.level), expected);
  }
}

}  // namespace
}  // namespace game::testing
