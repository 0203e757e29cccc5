// Tweens of rendered things: the tint and alpha of sprites and world text.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;
class TextMesh;

class RenderTweens {
 public:
  // The alpha of the tint; its colour stays.
  static Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
  static Tween Color(SpriteRenderer& sprite, Rgba color, float duration);
  static Tween Fade(TextMesh& text, float alpha, float duration);
  static Tween Color(TextMesh& text, Rgba color, float duration);
};

}  // namespace engine
