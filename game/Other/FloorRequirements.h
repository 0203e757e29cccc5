// FloorRequirements: what one floor of a level asks for, and the scene
// events fired when the kills or tasks are reached.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"

namespace game {

class Enemy;

struct FloorRequirements {
  int enemiesToKill = 0;
  int taskCount = 0;
  std::vector<engine::Ref<Enemy>> enemies;
  engine::SceneEvent onEnemiesKilled;
  engine::SceneEvent onTasksDone;

  void Describe(engine::Fields& f);
};

}  // namespace game
