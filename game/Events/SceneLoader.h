// SceneLoader: for scene events that leave the scene — `LoadScene(name)`
// darkens the screen with the fade, then loads the scene of that name.
// Only the first call counts.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"

namespace game {

class SceneLoader : public engine::Component {
 public:
  engine::Ref<engine::Animator> fadeAnimator;
  float fadeSeconds = 1;

  void Describe(engine::Fields& f) override {
    f("fadeAnimator", fadeAnimator);
    f("fadeSeconds", fadeSeconds, engine::Range{0, 10});
  }
  void LoadScene(const std::string& name);

 private:
  engine::Routine FadeThenLoad(std::string name);
  bool loading_ = false;
};

}  // namespace game
