// LevelOverview: the marks of a level's overview picture (`storeys
// --overview`, scripts/levels) drawn over its world, and their legend:
// spawns by floor, enemies armed or unarmed with their sight, patrol loops,
// free weapons, exits and the finish, zones (triggers, dialogues), glass
// and bombs.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldView.h"

namespace game {

class LevelOverview {
 public:
  // The scenes pictured: the levels, those with a LevelTaskManager.
  static bool IsLevel(const engine::Scene& scene);
  static void Mark(engine::Scene& scene, const engine::WorldView& view, engine::Renderer& renderer,
                   const engine::ScreenRect& legend);
};

}  // namespace game
