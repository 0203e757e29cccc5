#include "engine/physics/Physics2D.h"

#include "engine/content/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// The playing scene's world; remembered by the scene's serial number (a
// scene keeps its services for its whole life), so rays skip the lookup.
PhysicsWorld* ActiveWorld() {
  static uint64_t serial = 0;
  static PhysicsWorld* world = nullptr;
  Scene* s = SceneManager::activeScene();
  if (!s || s->isTemplateHolder()) return nullptr;
  if (s->serial() != serial || !world) {
    world = &s->Service<PhysicsWorld>();
    serial = s->serial();
  }
  return world;
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) {
  PhysicsWorld* w = ActiveWorld();
  return w ? w->RaycastAll(origin, direction, length, layerMask) : std::vector<RaycastHit2D>{};
}

std::vector<RaycastHit2D> Physics2D::RaycastUntil(Vec2 origin, Vec2 direction, float length, const RayStop& stops,
                                                  uint32_t layerMask) {
  PhysicsWorld* w = ActiveWorld();
  return w ? w->RaycastAll(origin, direction, length, layerMask, &stops) : std::vector<RaycastHit2D>{};
}

uint32_t Physics2D::LayerMask(const std::vector<std::string>& layers) { return PhysicsLayers::Get().MaskOf(layers); }

void Physics2D::SyncTransforms() {
  if (PhysicsWorld* w = ActiveWorld()) w->SyncTransforms();
}

}  // namespace engine
