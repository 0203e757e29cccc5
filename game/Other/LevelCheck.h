// LevelCheck: the content rules of levels that need the nav mesh, run by
// `storeys --check`: every patrol point lies on the mesh; in a level, every
// floor's spawn point lies on it and reaches an exit or the finish, every
// enemy stands where its floor's spawn point reaches it, and every free
// weapon lies where a spawn point reaches it (outside levels: on the mesh).
#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationCheck.h"

namespace game {

class Weapon;

class LevelCheck {
 public:
  static void Run(const engine::Scene& scene, const engine::NavMesh* mesh,
                  std::vector<engine::NavigationCheck::Problem>& problems);
  // A weapon lying free when the level starts: in no enemy's hand, owned by no one.
  static bool IsFree(const Weapon& weapon, const engine::Scene& scene);
  // Zones (objects with a trigger) whose scene events finish the level.
  static std::vector<const engine::GameObject*> FinishZones(const engine::Scene& scene);
};

}  // namespace game
