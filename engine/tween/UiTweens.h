// Tweens of UI elements: graphic (text, image) colour and alpha, a UI
// group's alpha, a slider's value and an element's anchored position.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

class UiTweens {
 public:
  // The alpha of the element's own colour (Text, Image); its colour stays.
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Color(Graphic& graphic, Rgba color, float duration);
  // The group's alpha, which multiplies everything below it.
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  // Through SetValue, so every step notifies the slider's listeners.
  static Tween Value(Slider& slider, float value, float duration);
  static Tween AnchorPos(RectTransform& rect, Vec2 position, float duration);
};

}  // namespace engine
