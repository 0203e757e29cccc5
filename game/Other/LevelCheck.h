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

class LevelCheck {
 public:
  static void Run(const engine::Scene& scene, const engine::NavMesh* mesh,
                  std::vector<engine::NavigationCheck::Problem>& problems);
};

}  // namespace game
