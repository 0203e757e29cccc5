// NavMesh: a walkable surface built by Recast from floor rectangles minus
// wall rectangles, queried with Detour. Game x maps to Recast x and game y
// to Recast z; the floor lies at Recast height 0. The agent radius is baked
// into the mesh: every point of it keeps at least that distance from walls
// and from the floor's outer edge.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Tilemap.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavPath.h"

namespace engine {

struct NavMeshConfig {
  float agentRadius = 0.35f;
  float agentHeight = 2.0f;
  float cellSize = 0.1f;
  // How far from the mesh (in x and y) a query point may lie and still be
  // taken to the nearest mesh point.
  float searchExtent = 2.0f;
};

// What the mesh is built from, in world units.
struct NavMeshGeometry {
  std::vector<Rect> floors;
  std::vector<Rect> walls;
};

struct NavRayHit {
  Vec2 point;      // where the straight walk leaves the mesh
  float distance;  // from the ray's start
};

// A point on the mesh and the connected region of the mesh it lies in: a
// path between two points is complete exactly when their regions match.
struct NavLocation {
  Vec2 point;
  int region = -1;
};

class NavMesh {
 public:
  // Recast's time and memory grow with the cells of its grid over the
  // floors' bounds; beyond this many a build is refused.
  static constexpr double kMaxGridCells = 4e6;
  // The grid's cell count for these floors at this cell size.
  static double GridCells(const std::vector<Rect>& floors, float cellSize);
  // "" when the grid fits under kMaxGridCells; else why not.
  static std::string CheckGridSize(const std::vector<Rect>& floors, float cellSize);

  // Nullptr with `error` set when the geometry or config is unusable or
  // Recast fails.
  static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshConfig& config,
                                        std::string& error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshConfig& config() const { return config_; }
  // Distinct for every mesh built in this run (never 0), so a result kept
  // for one mesh is never taken for another's.
  std::uint64_t id() const { return id_; }
  int polygonCount() const;

  // Corner points from start to end (both taken to the nearest mesh point).
  // Partial: `corners` lead as near the end as the start's part of the mesh
  // allows. Invalid: `corners` is empty.
  NavPathStatus FindPath(Vec2 start, Vec2 end, std::vector<Vec2>& corners) const;
  // The nearest mesh point within searchExtent.
  std::optional<Vec2> NearestPoint(Vec2 point) const;
  // The nearest point within the search extent (the one FindPath starts or
  // ends at) and its region; nothing when none is in reach.
  std::optional<NavLocation> Locate(Vec2 point) const;
  int regionCount() const;
  // A straight walk along the mesh from `from` toward `to`: none when it
  // gets there, else where it leaves the mesh. A start off the mesh is a
  // hit at distance 0.
  std::optional<NavRayHit> Raycast(Vec2 from, Vec2 to) const;

 private:
  struct Detail;
  NavMesh(NavMeshConfig config, std::unique_ptr<Detail> detail);

  NavMeshConfig config_;
  std::uint64_t id_;
  std::unique_ptr<Detail> detail_;
};

}  // namespace engine
