/*
 * Compares the scene name with each entry of the build list; a name spelled differently counts as
 * not playable.
 */
#include "game/UI/MainMenu/Level.h"

#include <algorithm>

#include "engine/content/SceneManager.h"

namespace game {

bool Level::IsPlayable() const {
  const auto& scenes = engine::SceneManager::buildList();
  return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

}  // namespace game
