// FrameTarget: a component that shows the frames an Animator plays on its
// object — a world sprite (SpriteRenderer) or a UI image (Image).
#pragma once

#include "engine/content/Assets.h"
#include "engine/render/Sprite.h"

namespace engine {

class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  virtual void ShowFrame(const Asset<Sprite>& frame) = 0;
};

}  // namespace engine
