// CurrentTasks: the player's set of tasks, as stored under "Tasks".
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "game/Other/GameTask.h"

namespace game {

struct CurrentTasks {
  std::vector<GameTask> tasks;

  void Describe(engine::Fields& f) { f("tasks", tasks); }
};

}  // namespace game
