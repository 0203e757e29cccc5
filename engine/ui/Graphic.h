// Graphic: a UI element that draws something (an Image, a Text) in its
// RectTransform's rectangle. `color` (with its alpha) is the element's own
// colour; the canvas groups above it multiply the alpha, and a Selectable
// that uses it as its target multiplies a state tint (pressed, disabled).
// A `raycastTarget` graphic catches pointers: the element (or the nearest
// pointer target above it) gets them, and nothing below does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class RectTransform;

// What the canvas hands each graphic it draws.
struct UiDrawContext {
  float alpha = 1;        // product of the canvas groups above
  float canvasScale = 1;  // screen pixels per canvas unit of the root canvas
};

class Graphic : public Component {
 public:
  Rgba color = Rgba::White();
  bool raycastTarget = true;

  void SetColor(Rgba c) { color = c; }
  // Set by a Selectable's colour transition.
  void SetStateTint(Rgba tint) { stateTint_ = tint; }
  Rgba stateTint() const { return stateTint_; }
  // The colour it is drawn with, before the groups' alpha.
  Rgba DrawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
  }
  // Its alpha as drawn now: own alpha × state tint × every group above (tests, tools).
  float EffectiveAlpha() const;

  RectTransform* rectTransform() const;
  virtual void Draw(Renderer& renderer, const UiDrawContext& context) = 0;

 private:
  Rgba stateTint_ = Rgba::White();
};

}  // namespace engine
