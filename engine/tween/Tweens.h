// Tweens: starting tweens on transforms and on any value, and killing the
// tweens of a target. A tween runs in the scene of its target (the active
// scene when it has none); on a template it never starts.
//
//   Tweens::Scale(arrow.transform(), {1.2f, 1.2f, 1}, 0.5f)
//       .SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   Tweens::Kill(camera);   // stops them where they are
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// The value at share s of the way from a to b (the tweenable types).
inline float TweenLerp(float a, float b, float s) { return a + (b - a) * s; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float s) { return a + (b - a) * s; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float s) { return a + (b - a) * s; }
inline Rgba TweenLerp(Rgba a, Rgba b, float s) { return Rgba::Lerp(a, b, s); }

class Tweens {
 public:
  // Transforms; every one has the transform as its target.
  static Tween Move(Transform& t, Vec3 end, float duration);       // world position
  static Tween LocalMove(Transform& t, Vec3 end, float duration);  // local position
  static Tween MoveX(Transform& t, float x, float duration);       // world x only
  static Tween MoveY(Transform& t, float y, float duration);       // world y only
  // World angle about z to `degrees`, the short way round.
  static Tween Rotate(Transform& t, float degrees, float duration);
  // Turns by Euler `degrees` about the transform's own axes, from the
  // rotation it has when the tween starts (each Restart loop starts there again).
  static Tween RotateBy(Transform& t, Vec3 degrees, float duration);
  static Tween Scale(Transform& t, Vec3 end, float duration);  // local scale
  static Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }

  // Any value: read once when the tween starts, then set every frame.
  // `target` is what Kill(target) and a destroyed target stop.
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                  Ref<Object> target = {}) {
    auto state = std::make_shared<TweenState>();
    auto from = std::make_shared<T>();
    state->begin = [getter, from] { *from = getter(); };
    state->apply = [setter = std::move(setter), from, end](float s) { setter(TweenLerp(*from, end, s)); };
    return Start(std::move(state), duration, target.Get());
  }

  // Kills every tween on `target` without completing it (or completing it,
  // with `complete`); returns how many were running.
  static int Kill(Object& target, bool complete = false);

  // Takes a prepared tween (begin and apply set) into the run of the
  // target's scene. Typed shortcuts in other files build on it.
  static Tween Start(std::shared_ptr<TweenState> state, float duration, Object* target);
};

}  // namespace engine
