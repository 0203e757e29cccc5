// SpriteRenderer: shows a sprite at its object's pose — position at the
// sprite's pivot, world rotation, and scale (non-uniform and mirrored
// scales included) — tinted by `color` (alpha included). Shown while
// enabled on an active object.
#pragma once

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderable, public FrameTarget {
 public:
  Asset<Sprite> sprite;
  Rgba color = Rgba::White();

  void Describe(Fields& f) override {
    f("sprite", sprite);
    f("color", color);
    f("sortingOrder", sortingOrder);
  }

  void DrawWorld(const WorldView& view) override;
  void ShowFrame(const Asset<Sprite>& frame) override { sprite = frame; }
};

}  // namespace engine
