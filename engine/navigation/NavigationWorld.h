// NavigationWorld: the scene's nav mesh. Built once per scene load — when
// the load finishes, or at the first query if that comes earlier (scenes
// made in code) — from the Bounds() of every active Tilemap (floor), their
// SolidRects() (walls) and the static box colliders tagged "Wall". A scene
// whose mesh cannot be built reports why once; its agents then find no path.
// A load with the same geometry and settings as one before it in this run
// shares that mesh (NavMeshCache).
#pragma once

#include <memory>

#include "engine/core/SceneService.h"
#include "engine/navigation/NavAvoidance.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class BoxCollider2D;

class NavigationWorld : public SceneService {
 public:
  explicit NavigationWorld(Scene& scene);
  ~NavigationWorld() override;

  void OnSceneLoaded() override { mesh(); }

  // The mesh, nullptr when the scene has none.
  const NavMesh* mesh();
  // The scene's enabled agents, steering round each other.
  NavAvoidance& avoidance() { return avoidance_; }

  // What the scene's mesh is built from and with.
  static NavMeshGeometry GatherGeometry(const Scene& scene);
  // The box's world shape as walls cutting the floor (by bounding rectangle); broken shapes add
  // nothing (the physics module reports them).
  static void AddBoxWalls(const BoxCollider2D& box, NavMeshGeometry& geometry);
  static NavMeshConfig GatherConfig(const Scene& scene);
  // "" when the scene's nav mesh grid (its tile layers at its cell size)
  // is small enough to build; else why not. Checked when content loads.
  static std::string CheckGridSize(const Scene& scene);

 private:
  bool attempted_ = false;
  std::shared_ptr<const NavMesh> mesh_;
  NavAvoidance avoidance_;
};

}  // namespace engine
