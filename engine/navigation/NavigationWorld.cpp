#include "engine/navigation/NavigationWorld.h"

#include <algorithm>

#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

NavigationWorld::NavigationWorld(Scene& scene) : SceneService(scene) {}
NavigationWorld::~NavigationWorld() = default;

const NavMesh* NavigationWorld::mesh() {
  if (!attempted_) {
    attempted_ = true;
    std::string error;
    mesh_ = NavMesh::Build(GatherGeometry(scene()), GatherConfig(scene()), error);
    if (!mesh_) Scene::ReportError("navigation: scene '" + scene().name() + "' has no nav mesh: " + error);
  }
  return mesh_.get();
}

NavMeshGeometry NavigationWorld::GatherGeometry(const Scene& scene) {
  NavMeshGeometry g;
  for (const Tilemap* map : scene.FindAll<Tilemap>()) {
    if (map->width() == 0 || map->height() == 0) continue;  // an empty layer adds nothing
    g.floors.push_back(map->Bounds());
    for (const Rect& r : map->SolidRects()) g.walls.push_back(r);
  }
  return g;
}

NavMeshConfig NavigationWorld::GatherConfig(const Scene& scene) {
  NavMeshConfig c;
  if (const NavMeshSettings* s = scene.FindFirst<NavMeshSettings>()) {
    c.agentRadius = s->agentRadius;
    c.agentHeight = s->agentHeight;
    c.cellSize = s->cellSize;
    c.searchExtent = s->searchExtent;
    return c;
  }
  auto agents = scene.FindAll<NavAgent>();
  if (!agents.empty()) {
    c.agentRadius = 0;
    for (const NavAgent* a : agents) c.agentRadius = std::max(c.agentRadius, a->radius);
  }
  return c;
}

}  // namespace engine
