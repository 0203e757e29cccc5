#include "engine/render/Camera.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

WorldView Camera::View(Renderer* renderer) const {
  const Transform& t = transform();
  int w = renderer ? renderer->width() : Screen::width();
  int h = renderer ? renderer->height() : Screen::height();
  return WorldView(t.position().xy(), t.angle(), orthographicSize, w, h, renderer);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const { return Vec3(View().ToWorld(screen)); }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return View().ToScreen(world.xy()); }

Camera* Camera::MainOf(const Scene& scene) {
  for (Camera* c : scene.FindAll<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

Camera* Camera::main() {
  Scene* s = SceneManager::activeScene();
  return s ? MainOf(*s) : nullptr;
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<Camera>("Camera"); });
}  // namespace

}  // namespace engine
