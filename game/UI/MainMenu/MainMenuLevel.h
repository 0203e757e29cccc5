// MainMenuLevel: a level's tile in the main menu; its play button starts
// the level from its first floor.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class MainMenuLevel : public engine::Component {
 public:
  int levelNumber = 0;
  std::string sceneName;

  void Describe(engine::Fields& f) override {
    f("levelNumber", levelNumber, engine::Range{0, 1000});
    f("sceneName", sceneName);
  }
  void StartLevel();
};

}  // namespace game
