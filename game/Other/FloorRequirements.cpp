/*
 * Lists a floor's fields here rather than in the header, which only forward-declares Enemy.
 */
#include "game/Other/FloorRequirements.h"

#include "game/Enemy/Enemy.h"

namespace game {

void FloorRequirements::Describe(engine::Fields& f) {
  f("enemiesToKill", enemiesToKill);
  f("taskCount", taskCount, engine::Range{0, 10000});
  f("enemies", enemies);
  f("onEnemiesKilled", onEnemiesKilled);
  f("onTasksDone", onTasksDone);
}

}  // namespace game
