/*
 * Checks that the scene is a level with the wanted floor, then sets the statics its start sequence
 * reads and moves the camera; a refusal changes nothing.
 */
#include "game/Other/FloorStart.h"

#include "game/Camera/CameraPositionManager.h"
#include "game/Other/LevelTaskManager.h"

namespace game {

std::string FloorStart::Apply(engine::Scene& scene, int floor) {
  LevelTaskManager* level = scene.FindFirst<LevelTaskManager>();
  if (!level)
    return "--floor " + std::to_string(floor) + ": scene '" + scene.name() +
           "' is no level (it has no LevelTaskManager)";
  int count = static_cast<int>(level->floors.size());
  // Floors count from 0: a level with 3 floors refuses 3 and names "0 to 2".
  if (floor >= count)
    return "--floor " + std::to_string(floor) + ": level '" + scene.name() + "' has " + std::to_string(count) +
           (count == 1 ? " floor (0)" : " floors (0 to " + std::to_string(count - 1) + ")");
  // The level's start sequence, run in the first frame, does the rest.
  LevelTaskManager::ResetFloorSaves();
  // Set after the reset, so that the reset cannot undo the choice.
  LevelTaskManager::floor = floor;
  engine::Transform* spawn = level->spawns[static_cast<size_t>(floor)].Get();
  if (CameraPositionManager* camera = scene.FindFirst<CameraPositionManager>(); camera && spawn)
    camera->transform().SetPosition(spawn->position() + camera->offset);
  return "";
}

}  // namespace game
