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
  return StartRoutine(Shake(power, loops));
}

engine::Routine CameraPositionManager::Shake(float power, int loops) {
  engine::Transform* shaken = cameraTransform.Get();
  if (!shaken) co_return;
  power *= GameOptions::ShakeScale();  // the player's shake intensity
  engine::Tweens::Kill(*shaken);
  for (int i = 0; i < loops; ++i) {
    float x = engine::Random::Default().RangeInclusive(0, 1);
    float y = engine::Random::Default().RangeInclusive(0, 1);
    engine::Vec2 direction = engine::Vec2{x, y}.Normalized();
    engine::Transform* camera = cameraTransform.Get();
    if (!camera) co_return;
    auto jolt = engine::Tweens::LocalMove(*camera, Vec3{direction.x * power, direction.y * power, 0}, animationSpeed)
                    .SetLoops(2, engine::LoopType::Yoyo);
    co_await jolt;
  }
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<CameraPositionManager>("CameraPositionManager");
  engine::Statics::Register("CameraPositionManager.Instance", CameraPositionManager::Instance);
});
}  // namespace

}  // namespace game
