// Navigation cost against the bare libraries, in the same run:
//  - nav mesh build of a 40×40 level with 200 wall tiles: our NavigationWorld
//    path (geometry from the Tilemap, NavMesh::Build) vs Recast and Detour
//    alone, fed straight from the level's rows (a floor quad, a box per wall
//    tile) with the same mesh settings;
//  - 50 path queries: NavAgent::CalculatePath vs Detour's two nearest-polygon
//    look-ups, findPath and findStraightPath on a mesh built the same way.
// Prints the medians of several repetitions and their ratios (target ≤ 1.2).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"

#include "bench/StressLevel.h"

using namespace engine;

namespace {

constexpr int kSize = bench::kStressLevelSize;
constexpr int kLargeSize = 64;
constexpr int kPaths = 50;
constexpr float kRadius = 0.35f;
constexpr float kCell = 0.1f;
constexpr float kHeight = 2.0f;
// Half-size of the box, across the floor, in which a path's end points look for their nearest
// polygon.
constexpr float kExtent = 2.0f;
// The level object sits at the origin; a tile is one unit across.
constexpr float kTile = 1.0f;

std::vector<std::string> LevelRows() { return bench::StressLevelRows(); }

// The largest level size the game plans for: a ring and a grid of pillars.
std::vector<std::string> LargeLevelRows() {
  std::vector<std::string> rows(kLargeSize, std::string(kLargeSize, '.'));
  for (int i = 0; i < kLargeSize; ++i)
    rows[0][i] = rows[kLargeSize - 1][i] = rows[i][0] = rows[i][kLargeSize - 1] = '#';
  // Pillars are L-shaped, three tiles each, with corners at 6, 14, ... 54 both ways: 49 pillars,
  // 147 tiles, besides the 252 of the ring.
  for (int r = 6; r < kLargeSize - 4; r += 8)
    for (int c = 6; c < kLargeSize - 4; c += 8) rows[r][c] = rows[r][c + 1] = rows[r + 1][c] = '#';
  return rows;
}

int WallTiles(const std::vector<std::string>& rows) {
  int n = 0;
  for (auto& r : rows)
    for (char c : r) n += c == '#';
  return n;
}

// The returned map belongs to the scene and is valid only as long as the scene keeps it.
Tilemap& AddLevel(Scene& scene, std::vector<std::string> rows = LevelRows()) {
  Tilemap& map = scene.CreateObject("Level").AddComponent<Tilemap>();
  map.rows = std::move(rows);
  map.legend = {{"#", "", true}, {".", "", false}};
  map.cellSize = kTile;
  return map;
}

// Start and end points on floor tiles, spread over the level.
std::vector<std::pair<Vec2, Vec2>> PathPairs(const Tilemap& map) {
  // The fixed seed gives the same pairs on every run, so timings can be compared between runs.
  // Cells are drawn by kSize, so the map has to be the standard level, not the large one.
  std::vector<std::pair<Vec2, Vec2>> pairs;
  unsigned seed = 12345;
  auto next = [&] {
    // Unsigned overflow wraps by definition, which this generator relies on. The result is taken
    // from the high bits because the low ones repeat after short periods; the remainder plus one
    // gives 1 to 38, which skips the outer ring.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % (kSize - 2)) + 1;
  };
  auto floorCell = [&] {
    // Draws again until it hits a floor tile, so a map without one would never leave this loop.
    for (;;) {
      int c = next(), r = next();
      if (!map.IsSolid(c, r)) return map.CellCenter(c, r);
    }
  };
  while (static_cast<int>(pairs.size()) < kPaths) {
    Vec2 a = floorCell(), b = floorCell();
    // Drops pairs closer than about 13.3 units, so that each query has some distance to cover.
    if (Vec2::Distance(a, b) > kSize / 3.0f) pairs.push_back({a, b});
  }
  return pairs;
}

// ---- the bare libraries ----

struct BareMesh {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  // The query refers to the mesh, so it goes first. Both free functions accept null, which covers
  // a half-filled object.
  ~BareMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// Recast input made from the rows alone: one floor quad under the whole
// level (x to Recast x, y to Recast z, row 0 on top) and a box per wall tile.
struct BareInput {
  float verts[12];
  int tris[6];
  float bmin[3], bmax[3];
  std::vector<std::pair<Vec2, Vec2>> wallTiles;  // min and max corner
};

// Needs at least one row, and takes the width from the first.
BareInput BareInputOf(const std::vector<std::string>& rows) {
  const float w = static_cast<float>(rows[0].size()) * kTile, h = static_cast<float>(rows.size()) * kTile;
  // The corners run (0,0), (w,0), (w,h), (0,h) on the floor plane, and both triangles are wound so
  // that their normals point up.
  BareInput in{{0, 0, 0, w, 0, 0, w, 0, h, 0, 0, h}, {0, 2, 1, 0, 3, 2}, {0, 0, 0}, {w, kHeight, h}, {}};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') {
        // Rows count downwards while y grows upwards: in 40 rows, the tile at column 5, row 10 has
        // its lower corner at (5, 29).
        const float x = static_cast<float>(c) * kTile, y = static_cast<float>(rows.size() - 1 - r) * kTile;
        in.wallTiles.push_back({{x, y}, {x + kTile, y + kTile}});
      }
  return in;
}

// The mesh settings our nav mesh is built with (cell, agent, regions,
// square-cornered clearance round walls), straight on the library.
std::unique_ptr<BareMesh> BareBuild(const std::vector<std::string>& rows) {
  // The steps depend on one another: mark the walls, erode, mark the widened walls, then split
  // what is left into regions, contours and polygons. Each Recast structure is freed once the
  // later ones no longer read it.
  BareInput in = BareInputOf(rows);
  // Both triangles are declared walkable outright, so no slope test is run.
  unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  rcConfig cfg{};
  cfg.cs = cfg.ch = kCell;
  rcVcopy(cfg.bmin, in.bmin);
  rcVcopy(cfg.bmax, in.bmax);
  // The level is 40 units wide with cells of 0.1, so the grid is 400 by 400.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.walkableHeight = static_cast<int>(std::ceil(kHeight / kCell));
  cfg.walkableClimb = 2;
  // A radius of 3.5 cells rounds up to 4, a clearance of 0.4 units. The small subtraction stops a
  // quotient a hair above a whole number, such as 3.00001, from gaining an extra cell.
  cfg.walkableRadius = static_cast<int>(std::ceil(kRadius / kCell - 1e-4f));
  rcContext ctx(false);
  rcHeightfield* hf = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  rcRasterizeTriangles(&ctx, in.verts, 4, in.tris, areas, 2, *hf, cfg.walkableClimb);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
  rcFreeHeightField(hf);
  // `s` is a hundredth of a cell and `grow` is the rounded-up radius, 0.4 units.
  const float s = kCell * 0.01f, grow = static_cast<float>(cfg.walkableRadius) * kCell;
  for (auto& [lo, hi] : in.wallTiles) {
    // The cell holding the upper edge is marked too, so the box is drawn in slightly. A wall from
    // 5 to 6 covers cells 50 to 59; an edge at exactly 6 would take cell 60 as well. The height
    // range starts below the floor so that the floor at 0 lies inside it.
    float a[3] = {lo.x + s, -1, lo.y + s}, b[3] = {hi.x - s, kHeight, hi.y - s};
    rcMarkBoxArea(&ctx, a, b, RC_NULL_AREA, *chf);
  }
  // Must follow the first marking, so that the clearance is measured from the walls as well as
  // from the level's edge.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  for (auto& [lo, hi] : in.wallTiles) {
    // Erosion rounds off the clearance at wall corners; this fills it out to a square. The wall
    // from 5 to 6 now blocks cells 46 to 63, four more on each side.
    float a[3] = {lo.x - grow + s, -1, lo.y - grow + s}, b[3] = {hi.x + grow - s, kHeight, hi.y + grow - s};
    rcMarkBoxArea(&ctx, a, b, RC_NULL_AREA, *chf);
  }
  // rcBuildRegions reads this distance field, so the order is fixed.
  rcBuildDistanceField(&ctx, *chf);
  // Sizes are in cells: isolated regions under 64 cells (0.64 square units) are dropped, and those
  // under 400 are merged into a neighbour where possible.
  rcBuildRegions(&ctx, *chf, 0, 64, 400);
  rcContourSet* cset = rcAllocContourSet();
  // The outline may stray 1.3 cells from the true edge, and the longest edge is 12 units converted
  // to cells.
  rcBuildContours(&ctx, *chf, 1.3f, static_cast<int>(12 / kCell), *cset);
  rcPolyMesh* pm = rcAllocPolyMesh();
  // Six vertices per polygon is the most Detour accepts.
  rcBuildPolyMesh(&ctx, *cset, 6, *pm);
  rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pm, *chf, 6 * kCell, kCell, *dm);
  // Detour's default filter passes over polygons whose flags are zero, so without this no query
  // would find anything.
  for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = pm->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
  dtNavMeshCreateParams p{};
  p.verts = pm->verts;
  p.vertCount = pm->nverts;
  p.polys = pm->polys;
  p.polyAreas = pm->areas;
  p.polyFlags = pm->flags;
  p.polyCount = pm->npolys;
  p.nvp = pm->nvp;
  p.detailMeshes = dm->meshes;
  p.detailVerts = dm->verts;
  p.detailVertsCount = dm->nverts;
  p.detailTris = dm->tris;
  p.detailTriCount = dm->ntris;
  // Detour takes these in world units, not cells: the climb of 2 cells above is 0.2 here.
  p.walkableHeight = kHeight;
  p.walkableRadius = kRadius;
  p.walkableClimb = 0.2f;
  rcVcopy(p.bmin, pm->bmin);
  rcVcopy(p.bmax, pm->bmax);
  p.cs = p.ch = kCell;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  dtCreateNavMeshData(&p, &data, &size);
  // dtCreateNavMeshData has copied what it needs into `data`, so the Recast structures can go.
  rcFreePolyMeshDetail(dm);
  rcFreePolyMesh(pm);
  rcFreeContourSet(cset);
  rcFreeCompactHeightfield(chf);
  auto out = std::make_unique<BareMesh>();
  out->mesh = dtAllocNavMesh();
  // The flag hands `data` to the mesh, which frees it along with itself; nothing here may free it
  // again.
  out->mesh->init(data, size, DT_TILE_FREE_DATA);
  out->query = dtAllocNavMeshQuery();
  out->query->init(out->mesh, 8192);
  return out;
}

// ---- fixtures ----

struct World {
  // The lists run in parallel: agents[i] stands at the start of pairs[i]. The agents belong to the
  // scene, not to this struct.
  std::vector<std::pair<Vec2, Vec2>> pairs;
  std::vector<NavAgent*> agents;
  std::unique_ptr<BareMesh> bare;
  int enginePolygons = 0;
};

// Both sides must walk the same corridors for the ratio to mean anything.
void CheckSameWork(World& w) {
  // Runs every pair once through both sides and compares the corner totals and polygon counts. A
  // difference is only printed; the benchmarks still run.
  const dtNavMeshQuery& q = *w.bare->query;
  dtQueryFilter filter;
  const float ext[3] = {kExtent, kHeight, kExtent};
  std::vector<dtPolyRef> polys(2048);
  std::vector<float> corners(512 * 3);
  int ours = 0, bare = 0;
  NavPath path;
  for (size_t i = 0; i < w.pairs.size(); ++i) {
    auto [start, end] = w.pairs[i];
    // No start is passed: the agent sets out from its own position, which TheWorld has set to
    // `start`.
    w.agents[i]->CalculatePath(Vec3{end.x, end.y, 0}, path);
    ours += static_cast<int>(path.corners.size());
    // Detour's ground plane is x and z, so the level's y goes into the third slot.
    const float s[3] = {start.x, 0, start.y}, e[3] = {end.x, 0, end.y};
    float sp[3], ep[3];
    dtPolyRef sr = 0, er = 0;
    q.findNearestPoly(s, ext, &filter, &sr, sp);
    q.findNearestPoly(e, ext, &filter, &er, ep);
    int n = 0, m = 0;
    q.findPath(sr, er, sp, ep, &filter, polys.data(), &n, 2048);
    q.findStraightPath(sp, ep, polys.data(), n, corners.data(), nullptr, nullptr, &m, 512);
    bare += m;
  }
  std::printf("corners over %d paths: engine %d, bare %d%s\n", kPaths, ours, bare,
              ours == bare ? "" : "  (MISMATCH: the two sides do different work)");
  // The cast selects the public const overload of getTile; the non-const one is private. The mesh
  // was made from a single block of data, so tile 0 is all of it.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(w.bare->mesh)->getTile(0);
  const int barePolygons = tile && tile->header ? tile->header->polyCount : 0;
  std::printf("mesh polygons: engine %d, bare %d%s\n", w.enginePolygons, barePolygons,
              w.enginePolygons == barePolygons ? "" : "  (MISMATCH: the two sides build different meshes)");
}

// Built on first use and never deleted, so its pointers last through all the runs. The comparison
// comes last, once the scene is active and both sides are ready.
World& TheWorld() {
  static World* w = [] {
    SetUpEngine();
    auto scene = std::make_unique<Scene>("NavBench");
    Tilemap& map = AddLevel(*scene);
    auto* world = new World;
    world->pairs = PathPairs(map);
    for (auto& [start, end] : world->pairs) {
      GameObject& o = scene->CreateObject("Agent");
      o.transform().SetPosition(start);
      world->agents.push_back(&o.AddComponent<NavAgent>());
    }
    world->bare = BareBuild(LevelRows());
    std::string error;
    // This mesh is built only to count its polygons. If the build fails the count stays 0 and
    // shows up in the comparison.
    if (auto mesh = NavMesh::Build(NavigationWorld::GatherGeometry(*scene), NavMeshConfig{}, error))
      world->enginePolygons = mesh->polygonCount();
    SceneManager::SetActive(std::move(scene));
    CheckSameWork(*world);
    return world;
  }();
  return *w;
}

void BM_BuildEngine(benchmark::State& state) {
  SetUpEngine();
  Scene scene("BuildBench");
  AddLevel(scene);
  NavMeshConfig config;
  // Gathering the geometry is timed along with the build, as BareBuild derives its input from the
  // rows on each call too.
  for (auto _ : state) {
    std::string error;
    auto mesh = NavMesh::Build(NavigationWorld::GatherGeometry(scene), config, error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh);
  }
}

void BM_BuildEngineLarge(benchmark::State& state) {
  SetUpEngine();
  Scene scene("LargeBuildBench");
  AddLevel(scene, LargeLevelRows());
  for (auto _ : state) {
    std::string error;
    auto mesh = NavMesh::Build(NavigationWorld::GatherGeometry(scene), NavMeshConfig{}, error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh);
  }
}

void BM_BuildBare(benchmark::State& state) {
  const std::vector<std::string> rows = LevelRows();
  for (auto _ : state) {
    auto mesh = BareBuild(rows);
    benchmark::DoNotOptimize(mesh);
  }
}

void BM_PathsEngine(benchmark::State& state) {
  World& w = TheWorld();
  NavPath path;
  int found = 0;
  for (auto _ : state) {
    // One iteration covers all 50 queries, so the reported time is for the batch, not for one
    // path.
    for (size_t i = 0; i < w.agents.size(); ++i) {
      const Vec2 end = w.pairs[i].second;
      found += w.agents[i]->CalculatePath(Vec3{end.x, end.y, 0}, path);
    }
    benchmark::DoNotOptimize(path);
  }
  // Fails the benchmark only when not one query in any iteration succeeded; a few missing paths
  // pass unnoticed here.
  if (found == 0) state.SkipWithError("no path found");
}

void BM_PathsBare(benchmark::State& state) {
  World& w = TheWorld();
  const dtNavMeshQuery& q = *w.bare->query;
  dtQueryFilter filter;
  const float ext[3] = {kExtent, kHeight, kExtent};
  // The buffers are made once, outside the timed loop, with room for 2048 polygons and 512 corners
  // of three floats.
  std::vector<dtPolyRef> polys(2048);
  std::vector<float> corners(512 * 3);
  int found = 0;
  for (auto _ : state) {
    for (auto& [start, end] : w.pairs) {
      const float s[3] = {start.x, 0, start.y}, e[3] = {end.x, 0, end.y};
      float sp[3], ep[3];
      dtPolyRef sr = 0, er = 0;
      q.findNearestPoly(s, ext, &filter, &sr, sp);
      q.findNearestPoly(e, ext, &filter, &er, ep);
      int n = 0, m = 0;
      q.findPath(sr, er, sp, ep, &filter, polys.data(), &n, 2048);
      q.findStraightPath(sp, ep, polys.data(), n, corners.data(), nullptr, nullptr, &m, 512);
      found += m > 0;
    }
    benchmark::DoNotOptimize(corners.data());
  }
  if (found == 0) state.SkipWithError("no path found");
}

// Only the aggregates of the repetitions reach the reporter, the median among them.
BENCHMARK(BM_BuildEngine)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildBare)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildEngineLarge)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PathsEngine)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PathsBare)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the median of each benchmark for the ratio lines.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The key is the bare function name, without suffixes such as the repetition count, so main
    // can look results up by it. Values are in the unit set at registration, which the unit
    // strings in main have to match.
    for (const Run& r : runs)
      if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions of the two sides are interleaved so drift in machine load
  // falls on both alike.
  std::vector<char*> args(argv, argv + argc);
  // `args` keeps a pointer into this string, so it has to outlive Initialize. Placed right after
  // the program name, the flag is read first, and the same flag given by the user overrides it.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& m = reporter.medians;
  std::printf("\nlevel %dx%d tiles, %d wall tiles, cell %.2f, radius %.2f\n", kSize, kSize, WallTiles(LevelRows()),
              kCell, kRadius);
  auto ratio = [&](const char* what, const char* ours, const char* bare, const char* unit) {
    // When a filter has left out either side, the line is skipped instead of dividing by a zero
    // entry.
    if (!m.count(ours) || !m.count(bare)) return;
    std::printf("%-26s engine %9.3f %s   bare %9.3f %s   ratio %.3f (target <= 1.2)\n", what, m[ours], unit, m[bare],
                unit, m[ours] / m[bare]);
  };
  ratio("nav mesh build (median)", "BM_BuildEngine", "BM_BuildBare", "ms");
  ratio("50 path queries (median)", "BM_PathsEngine", "BM_PathsBare", "us");
  if (m.count("BM_BuildEngineLarge"))
    std::printf("%-26s engine %9.3f ms   (%dx%d tiles; target: well under 1000 ms)\n", "large nav mesh build",
                m["BM_BuildEngineLarge"], kLargeSize, kLargeSize);
  benchmark::Shutdown();
  return 0;
}
