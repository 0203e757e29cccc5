/*
 * Builds the WorldView that both point conversions go through, from the object's transform and a
 * screen size, and finds a scene's main camera. MainOf keeps its last answer and searches again
 * only for another scene or a changed structure version. main() puts the same question for the
 * active scene.
 */
#include "engine/render/Camera.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

WorldView Camera::View(Renderer* renderer) const {
  const Transform& t = transform();
  // Without a renderer the size comes from Screen, so points convert outside drawing too.
  int w = renderer ? renderer->width() : Screen::width();
  int h = renderer ? renderer->height() : Screen::height();
  return WorldView(t.position().xy(), t.angle(), orthographicSize, w, h, renderer);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const { return Vec3(View().ToWorld(screen)); }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return View().ToScreen(world.xy()); }

namespace {

// The last answer, kept while its scene's objects and components stay as they were.
struct MainCamera {
  uint64_t scene = 0;
  uint64_t version = 0;
  Ref<Camera> camera;
};

Camera* FindMain(const Scene& scene) {
  for (Camera* c : scene.FindAll<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace

Camera* Camera::MainOf(const Scene& scene) {
  static MainCamera found{0, 0, nullptr};
  // One answer is held, so asking about two scenes in turn searches on each call.
  if (found.scene != scene.serial() || found.version != scene.structureVersion())
    found = {scene.serial(), scene.structureVersion(), FindMain(scene)};
  return found.camera.Get();
}

Camera* Camera::main() {
  Scene* s = SceneManager::activeScene();
  return s ? MainOf(*s) : nullptr;
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<Camera>("Camera"); });
}  // namespace

}  // namespace engine
