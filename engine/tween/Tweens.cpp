/*
 * Turns a request such as a move into a TweenState, whose begin captures the start value and whose
 * apply sets the value at an eased share, then hands it to the TweenRunner of the target's scene.
 * The two callbacks share the start value through a shared_ptr, because it is known only once any
 * delay has passed. Kill uses the same scene lookup as Start, so it reaches the runner that holds
 * the tween.
 */
#include "engine/tween/Tweens.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// A null target fails both casts and falls through to the active scene.
Scene* SceneOf(Object* target) {
  if (auto* c = dynamic_cast<Component*>(target)) return &c->scene();
  if (auto* o = dynamic_cast<GameObject*>(target)) return &o->scene();
  return SceneManager::activeScene();
}

// A tween of a transform's value, read when it starts and set at each share.
template <class T>
Tween TransformTween(Transform& tr, T end, float duration, T (*get)(const Transform&), void (*set)(Transform&, T)) {
  auto state = std::make_shared<TweenState>();
  auto from = std::make_shared<T>();
  Ref<Transform> ref(tr);
  state->begin = [ref, from, get] {
    if (Transform* t = ref.Get()) *from = get(*t);
  };
  state->apply = [ref, from, end, set](float s) {
    if (Transform* t = ref.Get()) set(*t, TweenLerp(*from, end, s));
  };
  return Tweens::Start(std::move(state), duration, &tr);
}

}  // namespace

Tween Tweens::Start(std::shared_ptr<TweenState> state, float duration, Object* target) {
  // A negative or NaN duration becomes 0, which the runner completes in its first advance after
  // the delay.
  state->duration = duration > 0 ? duration : 0;
  if (target) {
    state->target = Ref<Object>(target);
    state->hasTarget = true;
  }
  Scene* scene = SceneOf(target);
  if (!scene || scene->isTemplateHolder() || (target && !target->Alive())) {
    // Nowhere to run: an ended tween, so waiting on it returns at once.
    state->active = false;
    state->completion.Complete();
    return Tween(std::move(state));
  }
  return scene->Service<TweenRunner>().Add(std::move(state));
}

Tween Tweens::Move(Transform& t, Vec3 end, float duration) {
  return TransformTween<Vec3>(
      t, end, duration, [](const Transform& x) { return x.position(); },
      [](Transform& x, Vec3 v) { x.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
  return TransformTween<Vec3>(
      t, end, duration, [](const Transform& x) { return x.localPosition(); },
      [](Transform& x, Vec3 v) { x.SetLocalPosition(v); });
}

Tween Tweens::MoveX(Transform& t, float x, float duration) {
  return TransformTween<float>(
      t, x, duration, [](const Transform& tr) { return tr.position().x; },
      [](Transform& tr, float v) {
        // Reading the position afresh each time leaves y and z to other code, so MoveX and MoveY
        // can run together on one transform.
        Vec3 p = tr.position();
        p.x = v;
        tr.SetPosition(p);
      });
}

Tween Tweens::MoveY(Transform& t, float y, float duration) {
  return TransformTween<float>(
      t, y, duration, [](const Transform& tr) { return tr.position().y; },
      [](Transform& tr, float v) {
        Vec3 p = tr.position();
        p.y = v;
        tr.SetPosition(p);
      });
}

Tween Tweens::Scale(Transform& t, Vec3 end, float duration) {
  return TransformTween<Vec3>(
      t, end, duration, [](const Transform& x) { return x.localScale(); },
      [](Transform& x, Vec3 v) { x.SetLocalScale(v); });
}

Tween Tweens::Rotate(Transform& t, float degrees, float duration) {
  auto state = std::make_shared<TweenState>();
  auto from = std::make_shared<float>(0);
  auto turn = std::make_shared<float>(0);
  Ref<Transform> ref(t);
  // Stores the signed turn instead of the end angle: from 350 to 10 the turn is 20, so half way
  // sets 360 and does not sweep back through 180.
  state->begin = [ref, from, turn, degrees] {
    if (Transform* x = ref.Get()) {
      *from = x->angle();
      *turn = DeltaAngle(*from, degrees);
    }
  };
  state->apply = [ref, from, turn](float s) {
    if (Transform* x = ref.Get()) x->SetAngle(*from + *turn * s);
  };
  return Start(std::move(state), duration, &t);
}

Tween Tweens::RotateBy(Transform& t, Vec3 degrees, float duration) {
  auto state = std::make_shared<TweenState>();
  auto from = std::make_shared<Quat>();
  Ref<Transform> ref(t);
  state->begin = [ref, from] {
    if (Transform* x = ref.Get()) *from = x->localRotation();
  };
  // Scaling the Euler angles before building the quaternion lets a 360 degree turn go all the way
  // round; blending the two equal end rotations would not move at all.
  state->apply = [ref, from, degrees](float s) {
    if (Transform* x = ref.Get()) x->SetLocalRotation(*from * Quat::Euler(degrees * s));
  };
  return Start(std::move(state), duration, &t);
}

// Matches the exact object a tween was started on: passing a game object does not stop tweens that
// target its transform.
int Tweens::Kill(Object& target, bool complete) {
  Scene* scene = SceneOf(&target);
  if (!scene) return 0;
  TweenRunner* runner = scene->FindService<TweenRunner>();
  return runner ? runner->KillTarget(target, complete) : 0;
}

}  // namespace engine
