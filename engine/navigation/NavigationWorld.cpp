/*
 * Gathers a scene's floor and wall rectangles and asks NavMeshCache for the mesh made from them.
 * The first call of mesh() does all the work and later calls return the stored result, so
 * tilemaps, walls or settings changed afterwards do not reach it. NavigationCheck gathers the same
 * things from a scene that has not started and shares AddBoxWalls, so a change to the gathering
 * rules here has to be matched there.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <unordered_set>

#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

NavigationWorld::NavigationWorld(Scene& scene) : SceneService(scene) {}
NavigationWorld::~NavigationWorld() = default;

const NavMesh* NavigationWorld::mesh() {
  if (!attempted_) {
    // Set before the build, so a scene whose mesh fails is neither rebuilt nor reported again at
    // each query.
    attempted_ = true;
    std::string error;
    mesh_ = NavMeshCache::Get(GatherGeometry(scene()), GatherConfig(scene()), error);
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

  // Static boxes tagged "Wall" placed in the scene cut the floor too (by
  // their bounding rectangle); those the physics world made from the tile
  // walls are already counted.
  std::unordered_set<const GameObject*> tileWalls;
  // Without a physics world no tile walls have been made, and the set stays empty.
  if (PhysicsWorld* physics = scene.FindService<PhysicsWorld>())
    for (const Tilemap* map : scene.FindAll<Tilemap>())
      for (const GameObject* w : physics->WallsOf(*map)) tileWalls.insert(w);
  for (const BoxCollider2D* box : scene.FindAll<BoxCollider2D>()) {
    const GameObject& o = box->gameObject();
    if (!box->enabled() || box->isTrigger() || !o.CompareTag("Wall") || tileWalls.count(&o)) continue;
    // A box on a moving body is left out, since the mesh is built once and would keep a hole where
    // the box started.
    if (const Rigidbody2D* body = box->attachedRigidbody(); body && body->bodyType() != BodyType::Static) continue;
    AddBoxWalls(*box, g);
  }
  return g;
}

void NavigationWorld::AddBoxWalls(const BoxCollider2D& box, NavMeshGeometry& g) {
  std::vector<ShapePiece> pieces;
  std::string error;
  if (!box.WorldShapes(pieces, error)) return;
  for (const ShapePiece& piece : pieces) {
    if (piece.points.empty()) continue;
    // Starts from the piece's first point, not from zero, which would stretch a far box to the
    // origin. A unit square turned 45 degrees about the origin gives a rectangle from about -0.71
    // to 0.71 on both axes.
    Rect r{piece.points[0], piece.points[0]};
    for (Vec2 p : piece.points) {
      r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
      r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    g.walls.push_back(r);
  }
}

std::string NavigationWorld::CheckGridSize(const Scene& scene) {
  // Runs while the scene is being built, before objects are active: every
  // object counts.
  std::vector<Rect> floors;
  float cellSize = NavMeshConfig{}.cellSize;
  for (auto& object : scene.objects()) {
    if (const Tilemap* map = object->GetComponent<Tilemap>(); map && map->width() > 0 && map->height() > 0)
      floors.push_back(map->Bounds());
    if (const NavMeshSettings* s = object->GetComponent<NavMeshSettings>()) cellSize = s->cellSize;
  }
  return NavMesh::CheckGridSize(floors, cellSize);
}

NavMeshConfig NavigationWorld::GatherConfig(const Scene& scene) {
  NavMeshConfig c;
  // Settings win outright: with them present, the radii of the agents are not looked at.
  if (const NavMeshSettings* s = scene.FindFirst<NavMeshSettings>()) {
    c.agentRadius = s->agentRadius;
    c.agentHeight = s->agentHeight;
    c.cellSize = s->cellSize;
    c.searchExtent = s->searchExtent;
    return c;
  }
  auto agents = scene.FindAll<NavAgent>();
  if (!agents.empty()) {
    // Starts from zero so that the agents alone decide, even below the default: radii 0.3 and 0.5
    // give 0.5.
    c.agentRadius = 0;
    for (const NavAgent* a : agents) c.agentRadius = std::max(c.agentRadius, a->radius);
  }
  return c;
}

}  // namespace engine
