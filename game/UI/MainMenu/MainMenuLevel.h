// MainMenuLevel: a level's tile in the main menu; it hides its lock once
// the level is unlocked and its scene can be played.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MainMenuLevel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> lockObject;
  int levelNumber = 0;

  int LevelNumber() const { return levelNumber; }

  void Describe(engine::Fields& f) override {
    f("lockObject", lockObject);
    f("levelNumber", levelNumber, engine::Range{0, 1000});
  }
  void OnStart() override;

 private:
  bool IsUnlocked() const;
};

}  // namespace game
