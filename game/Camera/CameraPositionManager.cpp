#include "game/Camera/CameraPositionManager.h"

#include <cmath>

#include "engine/content/Statics.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Other/GameOptions.h"

namespace game {

using engine::Vec3;

void CameraPositionManager::SetTargetPosition(engine::Transform* newTarget) {
  if (CameraPositionManager* manager = Instance.Get()) manager->target = newTarget;
}

void CameraPositionManager::OnLateFrame() {
  float t = engine::Clamp01(smoothTime * engine::Time::deltaTime());
  if (engine::Transform* followed = target.Get()) {
    Vec3 c = transform().position();
    Vec3 g = followed->position() + offset;
    transform().SetPosition(c + (g - c) * t);
  }
  float roll = rotationAngle * std::sin(static_cast<float>(engine::Time::time()) * rotationSpeed);
  transform().SetRotation(engine::Quat::Euler(0, 0, roll));
}

engine::RoutineHandle CameraPositionManager::OnShoot(float power, int loops) {
  // One shake at a time: the one running ends here, or two would jolt the
  // camera at once, each returning it to a different point.
  StopRoutine(shake_);
  // Scaled here once: by the code's factor and by the player's shake intensity.
  shake_ = StartRoutine(Shake(power * shakeScale * GameOptions::ShakeScale(), loops));
  return shake_;
}

engine::Routine CameraPositionManager::Shake(float power, int loops) {
  engine::Transform* shaken = cameraTransform.Get();
  if (!shaken) co_return;
  engine::Tweens::Kill(*shaken);
  for (int i = 0; i < loops; ++i) {
    engine::Tween jolt = Jolt(power);
    co_await jolt;
    // Killed, or the camera is gone: the shake is over.
    if (!jolt.IsComplete()) co_return;
  }
}

engine::Tween CameraPositionManager::Jolt(float power) {
  engine::Transform* camera = cameraTransform.Get();
  if (!camera) return {};
  float x = engine::Random::Default().RangeInclusive(0, 1);
  float y = engine::Random::Default().RangeInclusive(0, 1);
  engine::Vec2 away = engine::Vec2{x, y}.Normalized() * power;
  return engine::Tweens::LocalMove(*camera, Vec3{away.x, away.y, 0}, animationSpeed)
      .SetLoops(2, engine::LoopType::Yoyo);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<CameraPositionManager>("CameraPositionManager");
  engine::Statics::Register("CameraPositionManager.Instance", CameraPositionManager::Instance);
  engine::Statics::Register("CameraPositionManager.shakeScale", CameraPositionManager::shakeScale);
});
}  // namespace

}  // namespace game
