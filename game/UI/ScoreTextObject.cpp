/*
 * Runs a points label from its appearance to its own removal. Setup places the label, shrinks it
 * almost to nothing and starts Animation, which takes about 0.2 + 0.8 + 0.1 = 1.1 seconds and then
 * destroys the object.
 */
#include "game/UI/ScoreTextObject.h"

#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

void ScoreTextObject::Setup(engine::Vec2 at, int scoreText) {
  if (engine::TextMesh* t = text.Get()) t->SetText(std::to_string(scoreText));
  position = at;
  transform().SetPosition({at.x, at.y, 0});
  transform().SetLocalScale({0.001f, 0.001f, 0});
  StartRoutine(Animation());
}

engine::Routine ScoreTextObject::Animation() {
  // Not awaited, so the label grows while it rises; both tweens last 0.2 seconds.
  Tweens::Scale(transform(), Vec3{1, 1, 1}, 0.2f).SetEase(Ease::Flash);
  position.y += 1;
  auto rise = Tweens::Move(transform(), Vec3{position.x, position.y, 0}, 0.2f).SetEase(Ease::Flash);
  co_await rise;
  co_await engine::WaitSeconds(0.8);
  auto shrink = Tweens::Scale(transform(), Vec3{0.001f, 0.001f, 0}, 0.1f).SetEase(Ease::Flash);
  co_await shrink;
  scene().Destroy(gameObject());
}

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<ScoreTextObject>("ScoreTextObject"); });
}  // namespace

}  // namespace game
