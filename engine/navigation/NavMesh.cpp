/*
 * Turns floor and wall rectangles into a Detour mesh and answers path, nearest-point, region and
 * ray queries on it. Build runs a fixed chain: check the input, make floor triangles, voxelise
 * them, cut the walls out, form polygons, pack them for Detour and open the result. A step that
 * fails puts its reason in `error` and ends the chain. The point queries first project their start
 * through Detail::Nearest and then work on polygon references. They share Detail's Detour query
 * and scratch buffers, so two of them must not run on one mesh at the same time, though the
 * methods are const.
 */
#include "engine/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace engine {

namespace {

// Meshes may be built off the main thread (a scene loading in the background).
std::atomic<std::uint64_t> lastId{0};

// Sizes the polygon buffer that FindPath and Raycast share. A corridor with more polygons than
// this ends before the target's polygon, which FindPath reports as Partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;
// Detour's search node pool. A search that uses it up returns the best path found so far, so too
// small a pool makes long routes Partial.
constexpr int kMaxSearchNodes = 8192;
// BuildPolygons sets this bit and the filter in Open demands it. The two must agree, or queries
// find no polygons at all.
constexpr unsigned short kWalkableFlag = 1;
// Height of the floor's voxel column; the floor is flat, so one cell of
// climb tolerance is enough.
constexpr float kClimb = 0.2f;

// Recast objects must go back through their own free functions. With the function as a template
// argument the unique_ptr stores no extra pointer, and early returns in the build steps release
// what they hold.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(Rect r) {
  return std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.max.x) && std::isfinite(r.max.y);
}

std::string RectText(Rect r) {
  char text[128];
  std::snprintf(text, sizeof text, "(%g, %g)-(%g, %g)", r.min.x, r.min.y, r.max.x, r.max.y);
  return text;
}

// Returns "" when the input is usable. The tests are written as !(x > 0) because a NaN fails every
// comparison and so is refused too. The grid size comes last, since its arithmetic needs finite
// floors and a positive cell size.
std::string CheckInput(const NavMeshGeometry& g, const NavMeshConfig& c) {
  if (!(c.cellSize > 0) || !std::isfinite(c.cellSize)) return "cell size must be a number above 0";
  if (!(c.agentRadius >= 0) || !std::isfinite(c.agentRadius)) return "agent radius must be a number of at least 0";
  if (!(c.agentHeight > 0) || !std::isfinite(c.agentHeight)) return "agent height must be a number above 0";
  if (!(c.searchExtent > 0) || !std::isfinite(c.searchExtent)) return "search extent must be a number above 0";
  if (g.floors.empty()) return "there is no floor (no Tilemap in the scene)";
  for (const Rect& r : g.floors)
    if (!Finite(r) || !(r.max.x > r.min.x) || !(r.max.y > r.min.y))
      return "floor " + RectText(r) + " is empty or not finite";
  for (const Rect& r : g.walls)
    if (!Finite(r)) return "wall " + RectText(r) + " is not finite";
  return NavMesh::CheckGridSize(g.floors, c.cellSize);
}

// The floor quads, two triangles each, all walkable, and their bounds.
struct FloorInput {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  float bmin[3];
  float bmax[3];
};

// Game y goes into the third component and height is 0. The bounds start inverted so that the
// first floor sets them, and their height runs from 0 to the agent's height.
FloorInput FloorTriangles(const NavMeshGeometry& geometry, const NavMeshConfig& config) {
  FloorInput in{{}, {}, {}, {FLT_MAX, 0, FLT_MAX}, {-FLT_MAX, config.agentHeight, -FLT_MAX}};
  for (const Rect& r : geometry.floors) {
    int base = static_cast<int>(in.verts.size() / 3);
    const float quad[12] = {r.min.x, 0, r.min.y, r.max.x, 0, r.min.y, r.max.x, 0, r.max.y, r.min.x, 0, r.max.y};
    in.verts.insert(in.verts.end(), quad, quad + 12);
    // Indices count from this floor's first vertex: the second floor has base 4 and gives
    // triangles (4, 6, 5) and (4, 7, 6).
    const int t[6] = {base, base + 2, base + 1, base, base + 3, base + 2};
    in.tris.insert(in.tris.end(), t, t + 6);
    in.bmin[0] = std::min(in.bmin[0], r.min.x);
    in.bmin[2] = std::min(in.bmin[2], r.min.y);
    in.bmax[0] = std::max(in.bmax[0], r.max.x);
    in.bmax[2] = std::max(in.bmax[2], r.max.y);
  }
  in.areas.assign(in.tris.size() / 3, RC_WALKABLE_AREA);
  return in;
}

// Converts world units to the cell counts Recast expects. With the defaults (cell size 0.1, height
// 2, radius 0.35) the height is 20 cells, the climb 2 and the radius 4.
rcConfig RecastConfig(const FloorInput& floor, const NavMeshConfig& config) {
  rcConfig cfg{};
  cfg.cs = config.cellSize;
  cfg.ch = config.cellSize;
  rcVcopy(cfg.bmin, floor.bmin);
  rcVcopy(cfg.bmax, floor.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.walkableSlopeAngle = 45;
  cfg.walkableHeight = static_cast<int>(std::ceil(config.agentHeight / cfg.ch));
  // A cell size above 0.2 would floor to a climb of 0, so at least one cell is kept.
  cfg.walkableClimb = std::max(1, static_cast<int>(std::floor(kClimb / cfg.ch)));
  // Rounds up so the clearance is not less than asked: 0.35 / 0.1 gives 4 cells, or 0.4 units. The
  // small subtraction stops float noise from adding a cell to a radius that is a whole number of
  // cells, as 0.3 / 0.1 must stay 3.
  cfg.walkableRadius = static_cast<int>(std::ceil(config.agentRadius / cfg.cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Counted in cells, so the real area shrinks with the cell size: isolated walkable patches below
  // 64 cells are dropped, which is 0.64 square units at cell size 0.1.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour's own limit; it refuses to pack polygons with more vertices.
  cfg.maxVertsPerPoly = 6;
  // Must stay positive: 0 crashes rcBuildPolyMeshDetail.
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  return cfg;
}

// The floor voxelised; nullptr with `error` set when Recast fails.
CompactHeightfield RasterizeFloor(rcContext& ctx, const rcConfig& cfg, const FloorInput& floor, std::string& error) {
  // Needed just until the compact field is built from it, and freed on every return.
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "could not allocate the height field";
    return nullptr;
  }
  if (!rcRasterizeTriangles(&ctx, floor.verts.data(), static_cast<int>(floor.verts.size() / 3), floor.tris.data(),
                            floor.areas.data(), static_cast<int>(floor.areas.size()), *solid, cfg.walkableClimb)) {
    error = "could not rasterize the floor";
    return nullptr;
  }
  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "could not build the compact height field";
    return nullptr;
  }
  return chf;
}

// Marks every wall, grown by `grow` on each side, unwalkable. The box is
// shrunk by a sliver so a wall edge on a cell boundary does not take the
// neighbouring cell too.
void MarkWalls(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry, float height, float grow,
               rcCompactHeightfield& chf) {
  // Recast marks the cells of both box corners inclusively. With cells of 0.1 and the floor
  // starting at 0, a wall from 1 to 2 becomes 1.001 to 1.999 and takes cells 10 to 19; unshrunk it
  // would take cell 20 as well.
  const float sliver = cfg.cs * 0.01f;
  for (const Rect& w : geometry.walls) {
    // Starts below the floor's height of 0 so that the floor's spans fall inside the box.
    const float wmin[3] = {w.min.x - grow + sliver, -1, w.min.y - grow + sliver};
    const float wmax[3] = {w.max.x + grow - sliver, height, w.max.y + grow - sliver};
    // The sliver turns a wall of zero width inside out, so it marks nothing when `grow` is 0, but
    // it does count once grown.
    if (wmax[0] > wmin[0] && wmax[2] > wmin[2]) rcMarkBoxArea(&ctx, wmin, wmax, RC_NULL_AREA, chf);
  }
}

// Walls cut the floor: their cells become unwalkable, then erosion keeps
// the agent radius off them. Erosion cuts the band round a wall's outer
// corners at 45°, passing within radius/√2 of the corner; the wall grown by
// the radius squares them off again.
bool CutWalls(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry, const NavMeshConfig& config,
              rcCompactHeightfield& chf, std::string& error) {
  // Must come before the erosion, which measures its distance from cells that are already
  // unwalkable.
  MarkWalls(ctx, cfg, geometry, config.agentHeight, 0, chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) {
    error = "could not keep the agent radius off the walls";
    return false;
  }
  // Must come after the erosion, or the radius would be taken off twice. It grows by the rounded
  // radius in cells (4 * 0.1 = 0.4 by default), matching the band the erosion removed.
  MarkWalls(ctx, cfg, geometry, config.agentHeight, static_cast<float>(cfg.walkableRadius) * cfg.cs, chf);
  return true;
}

struct PolyMeshes {
  PolyMesh pmesh;
  PolyMeshDetail dmesh;
};

// Regions, their contours, and the polygon and detail meshes over them;
// false with `error` set when Recast fails or nothing walkable is left.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, PolyMeshes& out,
                   std::string& error) {
  // The regions are grown from the distance field, so the order is fixed. The border is 0 because
  // the whole level is one tile.
  if (!rcBuildDistanceField(&ctx, chf) || !rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not build the walkable regions";
    return false;
  }
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = "could not trace the region contours";
    return false;
  }
  out.pmesh.reset(rcAllocPolyMesh());
  if (!out.pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.pmesh)) {
    error = "could not build the polygon mesh";
    return false;
  }
  out.dmesh.reset(rcAllocPolyMeshDetail());
  if (!out.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *out.pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.dmesh)) {
    error = "could not build the detail mesh";
    return false;
  }
  // Recast's detail step accepts an empty mesh as a success, so emptiness needs its own test.
  if (out.pmesh->npolys == 0) {
    error = "no walkable floor is left once the agent radius is kept off the walls";
    return false;
  }
  // Detour indexes vertices with 16 bits and refuses this many. Testing here gives the user a
  // message that names the remedy.
  if (out.pmesh->nverts >= 0xffff) {
    error = "the mesh has too many vertices; use a larger cell size";
    return false;
  }
  // Detour's filter looks at flags, not areas, so a polygon left without the flag would be skipped
  // by every query.
  for (int i = 0; i < out.pmesh->npolys; ++i)
    if (out.pmesh->areas[i] == RC_WALKABLE_AREA) out.pmesh->flags[i] = kWalkableFlag;
  return true;
}

// Detour's tile data for the meshes; false with `error` set when it cannot be packed.
bool PackNavData(const PolyMeshes& m, const rcConfig& cfg, const NavMeshConfig& config, unsigned char*& data,
                 int& dataSize, std::string& error) {
  const rcPolyMesh& pmesh = *m.pmesh;
  const rcPolyMeshDetail& dmesh = *m.dmesh;
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  // These three are in world units, while the matching fields of `cfg` are in cells.
  params.walkableHeight = config.agentHeight;
  params.walkableRadius = config.agentRadius;
  params.walkableClimb = kClimb;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // A failed pack leaves the caller with null and 0. On success the buffer comes from Detour's
  // allocator and the caller owns it until it hands it to Open.
  data = nullptr;
  dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "could not pack the navigation data";
    return false;
  }
  return true;
}

}  // namespace

// The Detour side of a NavMesh. Open must succeed before the other methods are used; a Detail that
// failed halfway can still be destroyed.
struct NavMesh::Detail {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  float extents[3] = {0, 0, 0};
  // Scratch buffers, reused by every query (queries run on the main thread).
  mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
  mutable std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
  // Connected regions of polygons, found once after the build.
  std::unordered_map<dtPolyRef, int> regionOf;
  int regions = 0;

  // Flood fills over the links between polygons and numbers the connected groups from 0. With
  // links 0-1, 1-2 and 3-4, polygons 0 to 2 get region 0, polygons 3 and 4 get region 1, and
  // `regions` ends at 2. These are not the regions of BuildPolygons, which can touch each other.
  // An explicit stack keeps large meshes from recursing deeply.
  void FindRegions() {
    std::vector<dtPolyRef> all;
    const dtNavMesh& m = *mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
      const dtMeshTile* tile = m.getTile(i);
      if (!tile || !tile->header) continue;
      // A polygon reference is the tile's base with the polygon's index in the low bits.
      dtPolyRef base = m.getPolyRefBase(tile);
      for (int p = 0; p < tile->header->polyCount; ++p) all.push_back(base | static_cast<dtPolyRef>(p));
    }
    std::vector<dtPolyRef> stack;
    for (dtPolyRef start : all) {
      if (regionOf.count(start)) continue;
      int region = regions++;
      regionOf[start] = region;
      stack.push_back(start);
      while (!stack.empty()) {
        dtPolyRef ref = stack.back();
        stack.pop_back();
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(m.getTileAndPolyByRef(ref, &tile, &poly))) continue;
        for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
          dtPolyRef next = tile->links[k].ref;
          // emplace reports whether the polygon was new, so none is pushed twice and the loop ends
          // even though links run both ways.
          if (next && regionOf.emplace(next, region).second) stack.push_back(next);
        }
      }
    }
  }

  // Takes the packed data (freed here when Detour refuses it) and sets up
  // the query; false with `error` set on failure.
  bool Open(unsigned char* data, int dataSize, const NavMeshConfig& config, std::string& error) {
    mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh once init succeeds, so it lives as long as
    // the mesh.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
      dtFree(data);  // init did not take ownership
      error = "could not initialise the navigation mesh";
      return false;
    }
    query = dtAllocNavMeshQuery();
    // The mesh owns the data by now, so a failure here frees nothing; the destructor does.
    if (!query || dtStatusFailed(query->init(mesh, kMaxSearchNodes))) {
      error = "could not initialise the path query";
      return false;
    }
    filter.setIncludeFlags(kWalkableFlag);
    filter.setExcludeFlags(0);
    // Half sizes of the search box, so the reach is a square and not a circle: with an extent of
    // 2, a mesh point 1.9 away in both x and y is still found.
    extents[0] = config.searchExtent;
    extents[1] = config.agentHeight;
    extents[2] = config.searchExtent;
    FindRegions();
    return true;
  }

  // The query points into the mesh and so goes first. Both calls accept null, which covers an Open
  // that failed early.
  ~Detail() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // The nearest polygon and point on it; ref 0 when none is in reach.
  dtPolyRef Nearest(Vec2 p, float out[3]) const {
    // Detour quantises coordinates to integers: NaN or infinity would be
    // undefined behaviour there.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
    const float centre[3] = {p.x, 0, p.y};
    dtPolyRef ref = 0;
    // Detour reports success with ref 0 when the box holds no polygon and then leaves `out`
    // unwritten, so callers must test the ref before they read the point.
    if (dtStatusFailed(query->findNearestPoly(centre, extents, &filter, &ref, out))) return 0;
    return ref;
  }
};

// Counts the grid over the common bounds, gaps included: floors (0, 0)-(10, 10) and (90, 0)-(100,
// 10) at cell size 0.1 give 1000 * 100 = 100000 cells. The result is a double because huge levels
// would overflow an int.
double NavMesh::GridCells(const std::vector<Rect>& floors, float cellSize) {
  if (floors.empty()) return 0;
  Rect all = floors[0];
  for (const Rect& r : floors) {
    all.min = {std::min(all.min.x, r.min.x), std::min(all.min.y, r.min.y)};
    all.max = {std::max(all.max.x, r.max.x), std::max(all.max.y, r.max.y)};
  }
  double columns = std::ceil((static_cast<double>(all.max.x) - all.min.x) / cellSize);
  double rows = std::ceil((static_cast<double>(all.max.y) - all.min.y) / cellSize);
  return columns * rows;
}

// The limit itself still passes: a 200 by 200 level at cell size 0.1 has 2000 * 2000 = 4e6 cells.
// No floors count as 0 cells and pass too, so CheckInput tests for those separately.
std::string NavMesh::CheckGridSize(const std::vector<Rect>& floors, float cellSize) {
  double cells = GridCells(floors, cellSize);
  if (cells <= kMaxGridCells) return {};
  char text[200];
  std::snprintf(text, sizeof text,
                "at cell size %g the nav mesh grid over the level has %.3g cells; at most %.3g are "
                "allowed (raise the cell size)",
                cellSize, cells, kMaxGridCells);
  return text;
}

// Increments before reading, so the first id is 1 and 0 stays free to mean no mesh.
NavMesh::NavMesh(NavMeshConfig config, std::unique_ptr<Detail> detail)
    : config_(config), id_(++lastId), detail_(std::move(detail)) {}

// Defined here because unique_ptr needs the complete Detail to delete it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshConfig& config,
                                        std::string& error) {
  error = CheckInput(geometry, config);
  if (!error.empty()) return nullptr;
  FloorInput floor = FloorTriangles(geometry, config);
  rcConfig cfg = RecastConfig(floor, config);
  // false switches off Recast's logging and timers.
  rcContext ctx(false);
  CompactHeightfield chf = RasterizeFloor(ctx, cfg, floor, error);
  if (!chf || !CutWalls(ctx, cfg, geometry, config, *chf, error)) return nullptr;
  PolyMeshes meshes;
  if (!BuildPolygons(ctx, cfg, *chf, meshes, error)) return nullptr;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!PackNavData(meshes, cfg, config, data, dataSize, error)) return nullptr;
  auto detail = std::make_unique<Detail>();
  // Open takes charge of `data` whether it succeeds or fails, so nothing is freed here.
  if (!detail->Open(data, dataSize, config, error)) return nullptr;
  return std::unique_ptr<NavMesh>(new NavMesh(config, std::move(detail)));
}

int NavMesh::polygonCount() const {
  const dtNavMesh& mesh = *detail_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

// Finds a corridor of polygons from start to end, then pulls it tight into corner points.
NavPathStatus NavMesh::FindPath(Vec2 start, Vec2 end, std::vector<Vec2>& corners) const {
  corners.clear();
  const Detail& d = *detail_;
  float from[3], to[3];
  dtPolyRef startRef = d.Nearest(start, from);
  dtPolyRef endRef = d.Nearest(end, to);
  if (!startRef || !endRef) return NavPathStatus::Invalid;

  int polyCount = 0;
  dtStatus status = d.query->findPath(startRef, endRef, from, to, &d.filter, d.polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return NavPathStatus::Invalid;
  // The last polygon is compared as well, because a corridor cut off by the buffer also stops
  // short of the end.
  bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || d.polys[static_cast<size_t>(polyCount - 1)] != endRef;

  int cornerCount = 0;
  // When the corridor stops short, Detour moves the end to the nearest point of the last polygon,
  // so the corners stay on the mesh.
  status = d.query->findStraightPath(from, to, d.polys.data(), polyCount, d.corners.data(), nullptr, nullptr,
                                     &cornerCount, kMaxCorners);
  if (dtStatusFailed(status) || cornerCount == 0) return NavPathStatus::Invalid;
  corners.reserve(static_cast<size_t>(cornerCount));
  // Corners are packed as x, height, z; the height is dropped and z becomes game y.
  for (int i = 0; i < cornerCount; ++i)
    corners.push_back({d.corners[static_cast<size_t>(i) * 3], d.corners[static_cast<size_t>(i) * 3 + 2]});
  // A corridor longer than the buffers is cut short: it does not reach.
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;
  return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

std::optional<Vec2> NavMesh::NearestPoint(Vec2 point) const {
  float p[3];
  if (!detail_->Nearest(point, p)) return std::nullopt;
  return Vec2{p[0], p[2]};
}

std::optional<NavLocation> NavMesh::Locate(Vec2 point) const {
  float p[3];
  dtPolyRef ref = detail_->Nearest(point, p);
  if (!ref) return std::nullopt;
  auto it = detail_->regionOf.find(ref);
  return NavLocation{{p[0], p[2]}, it == detail_->regionOf.end() ? -1 : it->second};
}

int NavMesh::regionCount() const { return detail_->regions; }

// Walks from the projected start but reports in terms of `from`. The two may differ by at most 1%
// of a cell, or 0.001 at cell size 0.1; beyond that the start counts as off the mesh.
std::optional<NavRayHit> NavMesh::Raycast(Vec2 from, Vec2 to) const {
  const Detail& d = *detail_;
  float start[3];
  dtPolyRef ref = d.Nearest(from, start);
  // Off the mesh (beyond float noise of the projection): blocked at once.
  if (!ref || Vec2::Distance(from, {start[0], start[2]}) > config_.cellSize * 0.01f) return NavRayHit{from, 0};
  const float end[3] = {to.x, start[1], to.y};
  float t = 0, normal[3];
  int visited = 0;
  dtStatus status = d.query->raycast(ref, start, end, &d.filter, &t, normal, d.polys.data(), &visited, kMaxPathPolys);
  if (dtStatusFailed(status)) return NavRayHit{from, 0};
  if (t >= 1) return std::nullopt;  // FLT_MAX: reached the end
  // `t` is the fraction of the way walked: from (0, 0) toward (10, 0) with t = 0.3 the hit is (3,
  // 0) at distance 3.
  Vec2 point = from + (to - from) * t;
  return NavRayHit{point, Vec2::Distance(from, point)};
}

}  // namespace engine
