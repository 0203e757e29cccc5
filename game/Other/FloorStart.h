// FloorStart: a level started at one of its floors (`storeys --floor N`, for
// level designers): as a checkpoint of that floor starts it — the player at
// the floor's spawn, the enemies of the floors before it gone — with nothing
// carried over and the camera already over the spawn, as after a floor exit.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace game {

class FloorStart {
 public:
  // Call after the level scene loaded, before its first frame. "" when done;
  // else why not (the scene is no level, or it has no floor N).
  static std::string Apply(engine::Scene& scene, int floor);
};

}  // namespace game
