// DialogLine: one line of a dialogue — who speaks (the portrait), what is
// said, and what the camera follows while the line is up (none: the player).
#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace game {

struct DialogLine {
  engine::Asset<engine::Sprite> portrait;
  std::string text;
  engine::Ref<engine::Transform> cameraTargetPosition;

  void Describe(engine::Fields& f) {
    f("portrait", portrait);
    f("text", text);
    f("cameraTargetPosition", cameraTargetPosition);
  }
};

}  // namespace game
