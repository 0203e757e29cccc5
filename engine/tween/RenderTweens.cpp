/*
 * Builds tint and alpha tweens for sprites and world text on top of Tweens::To. Each call goes
 * through one template that reads and writes the component's color member and passes the component
 * as the tween's target, so a kill on that component, or its destruction, ends the tween.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// A tween of a component's `color` member (whole, or its alpha only).
template <class C>
Tween ColorTween(C& target, Rgba end, bool alphaOnly, float duration) {
  Ref<C> ref(target);
  return Tweens::To<Rgba>([ref] { return ref ? ref->color : Rgba{}; },
                          [ref, alphaOnly](Rgba c) {
                            if (C* t = ref.Get()) {
                              // A fade interpolates the whole colour but writes back only alpha,
                              // so a tint that other code sets meanwhile survives.
                              if (alphaOnly) t->color.a = c.a;
                              else t->color = c;
                            }
                          },
                          end, duration, &target);
}

Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

}  // namespace

Tween RenderTweens::Fade(SpriteRenderer& s, float alpha, float duration) {
  return ColorTween(s, WithAlpha(s.color, alpha), true, duration);
}
Tween RenderTweens::Color(SpriteRenderer& s, Rgba color, float duration) {
  return ColorTween(s, color, false, duration);
}
Tween RenderTweens::Fade(TextMesh& t, float alpha, float duration) {
  return ColorTween(t, WithAlpha(t.color, alpha), true, duration);
}
Tween RenderTweens::Color(TextMesh& t, Rgba color, float duration) { return ColorTween(t, color, false, duration); }

}  // namespace engine
