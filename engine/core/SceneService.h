// SceneService: a per-scene module that takes part in the frame (the
// physics world, the tween runner, the renderer's draw list). A scene
// creates each service on first request and destroys it with the scene.
#pragma once

namespace engine {

class Scene;

class SceneService {
 public:
  explicit SceneService(Scene& scene) : scene_(scene) {}
  virtual ~SceneService() = default;
  SceneService(const SceneService&) = delete;
  SceneService& operator=(const SceneService&) = delete;

  Scene& scene() const { return scene_; }

  // After a load's objects got their creation and enable hooks.
  virtual void OnSceneLoaded() {}
  // One fixed step: after the step hooks and the routines waiting for it.
  virtual void StepPhysics(float /*dt*/) {}
  // Once per frame, after routines resumed.
  virtual void AdvanceTweens(float /*dt*/) {}
  // End of frame, after destruction took effect.
  virtual void EndFrame() {}
  virtual void Render() {}
  // Services run their stages in ascending order.
  virtual int order() const { return 0; }

 private:
  Scene& scene_;
};

}  // namespace engine
