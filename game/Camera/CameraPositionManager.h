// CameraPositionManager: eases the camera rig toward its target after all
// frame hooks, rolls it slowly from side to side, and shakes the camera on
// shots and explosions.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace game {

class CameraPositionManager : public engine::Component {
 public:
  float smoothTime = 0.25f;
  engine::Ref<engine::Transform> target;
  float rotationAngle = 0;
  float rotationSpeed = 0;
  engine::Vec3 offset{0, 0, -10};
  engine::Ref<engine::Transform> cameraTransform;
  float animationSpeed = 0.05f;

  static inline engine::Ref<CameraPositionManager> Instance;
  // Scales the power of every shake (1: as asked, 0: no shaking), so that
  // a screen-shake option can soften or silence them all.
  static inline float shakeScale = 1;

  void Describe(engine::Fields& f) override {
    f("smoothTime", smoothTime, engine::Range{0, 3600});
    f("target", target);
    f("rotationAngle", rotationAngle);
    f("rotationSpeed", rotationSpeed);
    f("offset", offset);
    f("cameraTransform", cameraTransform);
    f("animationSpeed", animationSpeed);
  }

  static void SetTargetPosition(engine::Transform* newTarget);
  // Starts a shake of `loops` jolts of `power` units (times shakeScale) and
  // returns at once; the handle is done when the shake is over.
  engine::RoutineHandle OnShoot(float power, int loops);

  void OnStart() override { Instance = this; }
  void OnLateFrame() override;

 private:
  engine::Routine Shake(float power, int loops);
  // One jolt of the camera out toward the upper right and back; an ended
  // tween when there is no camera to move.
  engine::Tween Jolt(float power);

  engine::RoutineHandle shake_;  // the shake running, if any
};

}  // namespace game
