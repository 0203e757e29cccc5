// Level: one level of the main menu's selector — its chapter, its number,
// the scene that plays it and its tile.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"

namespace game {

struct Level {
  int chapter = 0;
  int levelNumber = 0;
  std::string sceneName;
  engine::Ref<engine::Transform> levelTransform;
  // Announced before its scene is made: the tile stays locked, and the
  // content check lets the missing scene be.
  bool planned = false;

  void Describe(engine::Fields& f) {
    f("chapter", chapter);
    f("levelNumber", levelNumber);
    f("sceneName", sceneName);
    f("levelTransform", levelTransform);
    f("planned", planned);
  }

  // Its scene is in the build list, so it can be loaded.
  bool IsPlayable() const;
};

}  // namespace game
