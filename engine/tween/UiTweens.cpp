/*
 * Builds tweens that drive UI elements through a getter and setter pair handed to Tweens::To,
 * along with the end value, the duration and the element's address. The lambdas hold a Ref instead
 * of the caller's reference, because they run after these functions have returned. Once the Ref
 * comes back empty, the getter yields a zero value and the setter does nothing.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
  Ref<Graphic> ref(graphic);
  return Tweens::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                           [ref](float a) {
                             // Writes the alpha channel alone, so a change made to red, green or
                             // blue while the fade runs is kept.
                             if (Graphic* g = ref.Get()) g->color.a = a;
                           },
                           alpha, duration, &graphic);
}

// Each step writes all four channels, so a Fade running on the same graphic competes with it for
// the alpha.
Tween UiTweens::Color(Graphic& graphic, Rgba color, float duration) {
  Ref<Graphic> ref(graphic);
  return Tweens::To<Rgba>([ref] { return ref ? ref->color : Rgba{}; },
                          [ref](Rgba c) {
                            if (Graphic* g = ref.Get()) g->SetColor(c);
                          },
                          color, duration, &graphic);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  Ref<CanvasGroup> ref(group);
  return Tweens::To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                           [ref](float a) {
                             if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                           },
                           alpha, duration, &group);
}

Tween UiTweens::Value(Slider& slider, float value, float duration) {
  Ref<Slider> ref(slider);
  return Tweens::To<float>([ref] { return ref ? ref->value : 0.0f; },
                           [ref](float v) {
                             if (Slider* s = ref.Get()) s->SetValue(v);
                           },
                           value, duration, &slider);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 position, float duration) {
  Ref<RectTransform> ref(rect);
  // Goes through the accessors, not the field, so the Transform and the anchored position stay
  // reconciled at each step.
  return Tweens::To<Vec2>([ref] { return ref ? ref->AnchoredPosition() : Vec2{}; },
                          [ref](Vec2 p) {
                            if (RectTransform* r = ref.Get()) r->SetAnchoredPosition(p);
                          },
                          position, duration, &rect);
}

}  // namespace engine
