// TaskManager: holds the player's current set of kill tasks — the stored
// set when "Tasks" reads as one, else three drawn from the pool.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "game/Other/CurrentTasks.h"
#include "game/Other/GameTask.h"

namespace game {

class TaskManager : public engine::Component {
 public:
  static constexpr int kTaskCount = 3;

  std::vector<GameTask> globalTaskList;
  CurrentTasks currentTasks;

  static inline engine::Ref<TaskManager> Instance;

  void Describe(engine::Fields& f) override {
    f("globalTaskList", globalTaskList);
    f("currentTasks", currentTasks);
  }
  void OnCreate() override;

 private:
  void FillTasks();
  GameTask GetFreeTask() const;
  bool IsInSet(GameTask::TaskType type) const;
};

}  // namespace game
