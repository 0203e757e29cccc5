// The task list: a stored set is used as it is; otherwise three tasks are
// drawn from the pool, or the default task when the pool has none.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/storage/Json.h"
#include "game/Other/TaskManager.h"
#include "tests/game/GameWorld.h"

using namespace game;
using Type = game::GameTask::TaskType;

namespace {

// The pool text is pasted between the brackets of a JSON array, so an empty string gives an empty
// pool, and several entries must bring their own commas.
std::string Menu(const std::string& pool) {
  return R"({ "scene": "MainMenu", "objects": [ { "name": "Tasks", "components": [
    { "type": "TaskManager", "globalTaskList": [)" +
         pool + "] } ] } ] }";
}

class TaskManagerTest : public game::testing::GameWorld {
 protected:
  // Loads a new scene with this pool and returns the tasks by value, so the list outlives the next
  // load. Whatever the store should hold must be set before the call.
  std::vector<GameTask> Drawn(const std::string& pool) {
    Load(Menu(pool));
    EXPECT_EQ(TaskManager::Instance.Get(), &Get<TaskManager>("Tasks"));
    return Get<TaskManager>("Tasks").currentTasks.tasks;
  }
};

TEST_F(TaskManagerTest, AnEmptyPoolGivesThreeDefaultTasks) {
  // The empty string stands for nothing stored and has to come first, because the later passes
  // leave their text under the key.
  for (const char* stored : {"", "not json", R"({"tasks": "three"})"}) {
    SCOPED_TRACE(stored);
    if (*stored) Store().SetString("Tasks", stored);
    auto tasks = Drawn("");
    ASSERT_EQ(tasks.size(), 3u);
    for (const GameTask& t : tasks) {
      EXPECT_EQ(t.Type, Type::rifleKills);
      EXPECT_EQ(t.targetNumber, 10);
      EXPECT_EQ(t.currentNumber, 0);
      EXPECT_EQ(t.costPerOneTarget, 0);
    }
  }
}

TEST_F(TaskManagerTest, AStoredSetIsUsedUnchanged) {
  const char* const sets[] = {
      R"({"tasks":[{"Type":3,"targetNumber":4,"currentNumber":1,"costPerOneTarget":0}]})",
      R"({"tasks":[{"Type":1,"targetNumber":5,"currentNumber":2,"costPerOneTarget":7},)"
      R"({"Type":2,"targetNumber":6,"currentNumber":0,"costPerOneTarget":0},)"
      R"({"Type":0,"targetNumber":1,"currentNumber":0,"costPerOneTarget":1},)"
      R"({"Type":3,"targetNumber":2,"currentNumber":0,"costPerOneTarget":3}]})",
      R"({"tasks":[]})",
  };
  for (const char* text : sets) {
    SCOPED_TRACE(text);
    Store().SetString("Tasks", text);
    // The pool's target of 9 occurs in none of the stored sets, so a task drawn by mistake would
    // show in the comparison. The sets hold one, four and no tasks, which also shows that a stored
    // set is not brought to three.
    auto tasks = Drawn(R"({ "Type": 0, "targetNumber": 9, "costPerOneTarget": 5 })");
    // Written back in the stored form, numbers for the type, it is the same text.
    CurrentTasks held{tasks};
    EXPECT_EQ(engine::Json::Write(held), text);
  }
}

TEST_F(TaskManagerTest, AFreshSetDrawsDifferentKindsFromThePool) {
  auto tasks = Drawn(R"({ "Type": "pistolKills", "targetNumber": 5, "costPerOneTarget": 10 },
                        { "Type": "pistolKills", "targetNumber": 8, "costPerOneTarget": 12 },
                        { "Type": "meleeKills", "targetNumber": 3, "costPerOneTarget": 20 },
                        { "Type": "fistKills", "targetNumber": 2, "costPerOneTarget": 30 },
                        { "Type": "rifleKills", "targetNumber": 1, "costPerOneTarget": 0 })");
  // Without the rewardless rifle entry the pool has exactly three kinds, pistol, melee and fist,
  // for three slots. Drawing both pistol entries would leave only two kinds.
  ASSERT_EQ(tasks.size(), 3u);
  std::set<Type> kinds;
  for (const GameTask& t : tasks) {
    EXPECT_GT(t.costPerOneTarget, 0) << "a pool entry without reward is no task";
    kinds.insert(t.Type);
  }
  EXPECT_EQ(kinds.size(), 3u);
  // A pool of one kind fills every slot with it.
  tasks = Drawn(R"({ "Type": 1, "targetNumber": 5, "costPerOneTarget": 10 })");
  for (const GameTask& t : tasks) EXPECT_EQ(t.targetNumber, 5);
}

}  // namespace
